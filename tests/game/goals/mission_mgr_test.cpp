/*
 * Checks the three mission slots from offer to payment and across restarts. A free slot takes the
 * first idle table row whose type no other slot holds, or a generated mission when the table has
 * none to give. Changes in coins, floors, upgrades, play time and rebuilds then move the slots and
 * the lifetime counters. Collecting a finished slot pays the reward, marks its row as collected
 * and refills the slot. Row states, slots and counters are kept in the store, which ReloadGame
 * reads back.
 */
#include "GoalsTestFixture.h"
#include "engine/core/Log.h"
#include "framework/core/LocalSave.h"
#include "game/data/RefFactory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using gs::test::MsgRecorder;

// Reads the slots and the stored row states side by side, since a refill has to keep both in step.
class MissionMgrTest : public gs::test::GoalsFixture {
protected:
    // Returns -1 for a row that was never stored; otherwise 0 is idle, 1 is being done and 2 is
    // collected.
    static int StoredState(int missionId) {
        return LocalSave::GetInt("MissionState_" + std::to_string(missionId), -1);
    }
    // Lists ids in slot order. An id of 0 means that the mission comes from no table row, because
    // it was generated or set by hand.
    std::vector<int> SlotIds() {
        std::vector<int> ids;
        for (int i = 0; i < 3; ++i) ids.push_back(Slot(i).mMissionID.Val());
        return ids;
    }
    FloorInfo& Floor(int floorNum) { return *Factory(1).FloorByNum(floorNum); }
};

// The floor mission starts from the floors already open, not from 0, so a fresh start shows 1 of
// 2.
TEST_F(MissionMgrTest, FirstStartOffersTheFirstRowsOfThreeDifferentTypes) {
    EXPECT_EQ(SlotIds(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Slot(0).MissionType(), MissionType::UnlockFloorCount);
    EXPECT_EQ(Slot(1).MissionType(), MissionType::UpgradeTimes);
    EXPECT_EQ(Slot(2).MissionType(), MissionType::TotalEarn);
    for (int id : {1, 2, 3}) EXPECT_EQ(StoredState(id), 1) << "row " << id << " is Doing";
    EXPECT_EQ(StoredState(4), -1) << "row 4 was never offered";
    EXPECT_DOUBLE_EQ(Slot(0).mData.Val(), 1) << "the first floor is open on a fresh start";
    EXPECT_DOUBLE_EQ(Slot(0).mTarget.Val(), 2);
    EXPECT_EQ(Slot(0).mReward.Val(), 5);
    EXPECT_EQ(Slot(0).mDesc.Val(), "Open {0} floors");
    EXPECT_EQ(Missions().CompleteCount, 0);
}

// Opening floor 2 brings slot 0 from 1 to its target of 2. CompleteCount holds the missions
// waiting to be collected, so it rises to 1 here and returns to 0 after the collection.
TEST_F(MissionMgrTest, CollectingPaysRefillsAndKeepsOneRowPerType) {
    MsgRecorder messages({SendType::MissionTip, SendType::MissionComplete});
    double diamonds = Data().KeyDiamondProp->Val();

    Floor(2).OnSuccessUnlocked();
    ASSERT_TRUE(Slot(0).CanComplete());
    EXPECT_EQ(Missions().CompleteCount, 1);
    EXPECT_EQ(messages.Count(SendType::MissionTip), 1);

    Missions().CompleteMission(0);
    EXPECT_DOUBLE_EQ(Data().KeyDiamondProp->Val(), diamonds + 5);
    ASSERT_EQ(messages.Count(SendType::MissionComplete), 1);
    const auto& sent = messages.Received();
    // The recorder holds tips and completions mixed together, so the completion is searched for
    // from the newest message back.
    const auto complete = std::find_if(sent.rbegin(), sent.rend(), [](const auto& m) {
        return m.first == SendType::MissionComplete;
    });
    EXPECT_EQ(MsgArg<int>(complete->second, 0), 0) << "the completed mission's index";
    EXPECT_EQ(StoredState(1), 2) << "collected rows are never offered again";
    // Row 5 is the next floor mission, but row 4 is the first row of a type no slot holds.
    EXPECT_EQ(SlotIds(), (std::vector<int>{4, 2, 3}));
    EXPECT_EQ(StoredState(5), -1);
    EXPECT_EQ(Missions().CompleteCount, 0);

    // Spending counted before the mission is given counts towards it.
    Data().AddCoin(1000);
    Data().AddCoin(-1000);
    ASSERT_TRUE(Slot(0).CanComplete());
    // Row 4 leaves slot 0, and row 5 is then the first idle row of a type that slots 1 and 2 do
    // not hold.
    Missions().CompleteMission(0);
    EXPECT_EQ(SlotIds(), (std::vector<int>{5, 2, 3})) << "the floor row comes once the slot frees";
    EXPECT_DOUBLE_EQ(Slot(0).mData.Val(), 2) << "floors already open count";
}

// While slot 0 is being filled, the type held by slot 1 must already be known. Looking at earlier
// slots alone would give slot 0 row 3, and two slots would then track lifetime earnings.
TEST_F(MissionMgrTest, AnEmptySlotNeverTakesTheTypeOfAStoredLaterSlot) {
    // Rows 1 and 2 were collected, slot 1 holds row 7 (lifetime earnings) and row 3 (the same
    // type) is still idle; slots 0 and 2 were left empty.
    for (int id : {1, 2}) LocalSave::SetInt("MissionState_" + std::to_string(id), 2);
    LocalSave::SetInt("MissionState_3", 0);
    LocalSave::SetInt("MissionState_7", 1);
    // These temporary slots write straight to the store. The running manager still holds its old
    // missions until ReloadGame rebuilds it from what was written.
    for (int index : {0, 1, 2}) {
        MissionInfo stored(index);
        stored.Reset();
    }
    MissionInfo(1).SetData(MissionData(RefMission::GetRef(7)));
    ReloadGame();
    EXPECT_EQ(SlotIds(), (std::vector<int>{4, 7, 5}));
    EXPECT_EQ(StoredState(3), 0);
}

// Slots 0 to 2 are unfinished, while 3 and -1 name no slot. All of them must be refused before any
// payment, message or refill.
TEST_F(MissionMgrTest, CollectingASlotThatCannotCompleteDoesNothing) {
    MsgRecorder messages({SendType::MissionComplete, SendType::MissionTip});
    double diamonds = Data().KeyDiamondProp->Val();
    for (int index : {0, 1, 2, 3, -1}) Missions().CompleteMission(index);
    EXPECT_TRUE(messages.Received().empty());
    EXPECT_DOUBLE_EQ(Data().KeyDiamondProp->Val(), diamonds);
    EXPECT_EQ(SlotIds(), (std::vector<int>{1, 2, 3}));
}

// Floor and gate upgrades feed one common counter: two leave the mission open and the third meets
// its target of 3.
TEST_F(MissionMgrTest, UpgradesOfFloorsAndGateAttributesCount) {
    Floor(1).OnSuccessUpgrade();
    Factory(1).mAttrGateMainLV->OnSuccessUpgrade();
    EXPECT_DOUBLE_EQ(Slot(1).mData.Val(), 2);
    EXPECT_FALSE(Slot(1).CanComplete());
    Factory(1).mAttrGateCheckTimeLV->OnSuccessUpgrade();
    EXPECT_TRUE(Slot(1).CanComplete());
    EXPECT_EQ(Missions().UpgradeTimes(), 3);
}

// Changes above 0 add to earnings; the others add their size to spending. Earnings therefore run
// 50, 50, 50, 120, 120 and spending 0, 30, 30, 30, 150. Both pass the target of 100, so progress
// is not cut off at the target.
TEST_F(MissionMgrTest, CoinChangesCountAsEarningOrSpending) {
    Slot(0).SetData(MissionType::Spend, 100, 7, "Spend {0} cash");
    Slot(1).SetData(MissionType::Earn, 100, 7, "Earn {0} cash");
    struct Case {
        double change;
        double earned, spent;  // slot progress, lifetime counters alike
    } cases[] = {{50, 50, 0}, {-30, 50, 30}, {0, 50, 30}, {70, 120, 30}, {-120, 120, 150}};
    MsgRecorder messages({SendType::MissionValueChange});
    for (const Case& c : cases) {
        // Cleared for each change, so the message counted below belongs to this change alone.
        messages.Clear();
        Data().AddCoin(c.change);
        EXPECT_DOUBLE_EQ(Slot(1).mData.Val(), c.earned) << "change " << c.change;
        EXPECT_DOUBLE_EQ(Slot(0).mData.Val(), c.spent) << "change " << c.change;
        EXPECT_DOUBLE_EQ(Missions().TotalEarn(), c.earned + 0) << "change " << c.change;
        EXPECT_DOUBLE_EQ(Missions().TotalSpend(), c.spent) << "change " << c.change;
        EXPECT_GE(messages.Count(SendType::MissionValueChange), 1)
            << "an unchanged balance still counts as spending 0";
    }
    EXPECT_DOUBLE_EQ(Slot(2).mData.Val(), 120) << "the lifetime earn mission follows";
}

// Seventeen steps give 170 s, or about 2.83 minutes, which is short of 3; the eighteenth gives 180
// s. Each frame lasts slightly over 10 s so that one step falls due every time.
TEST_F(MissionMgrTest, PlayTimeArrivesInSecondsAndCountsInMinutes) {
    Slot(0).SetData(MissionType::PlayTime, 3, 6, "Play for {0}m");
    // The data manager adds play time in steps of 10 s, one per frame at most.
    for (int frame = 0; frame < 17; ++frame) {
        Step(10.01f);
        Data().LogicUpdate();
    }
    EXPECT_DOUBLE_EQ(Data().KeyPlaySeconds->Val(), 170);
    EXPECT_FALSE(Slot(0).CanComplete());
    Step(10.01f);
    Data().LogicUpdate();
    // A sum of sixths may end a hair away from 3 in floating point, hence the tolerance here. The
    // mission must count as finished all the same.
    EXPECT_NEAR(Slot(0).mData.Val(), 3, 1e-12);
    EXPECT_TRUE(Slot(0).CanComplete()) << "eighteen sixths of a minute make the goal of 3";
}

// Slot 0 is set after the first coin changes, so it holds just the last 10, while the lifetime
// mission in slot 2 holds 200 + 10 = 210. Its id is 0, so its type, target, reward and text must
// come back from the stored slot and not from a table row.
TEST_F(MissionMgrTest, ProgressGoalsAndCountersSurviveARestart) {
    Data().AddCoin(200);
    Data().AddCoin(-50);
    Floor(1).OnSuccessUpgrade();
    Slot(0).SetData(MissionType::Earn, 1234, 9, "Earn {0} cash");
    Data().AddCoin(10);

    ReloadGame();
    EXPECT_EQ(SlotIds(), (std::vector<int>{0, 2, 3}));
    EXPECT_EQ(Slot(0).MissionType(), MissionType::Earn);
    EXPECT_DOUBLE_EQ(Slot(0).mData.Val(), 10);
    EXPECT_DOUBLE_EQ(Slot(0).mTarget.Val(), 1234);
    EXPECT_EQ(Slot(0).mReward.Val(), 9);
    EXPECT_EQ(Slot(0).mDesc.Val(), "Earn {0} cash");
    EXPECT_DOUBLE_EQ(Slot(1).mData.Val(), 1);
    EXPECT_DOUBLE_EQ(Slot(2).mData.Val(), 210);
    EXPECT_DOUBLE_EQ(Missions().TotalSpend(), 50);
    EXPECT_EQ(StoredState(1), 1) << "a row replaced by hand stays Doing, as stored";
}

// With an empty table all three slots are generated. Earn and spend targets are a whole number of
// minutes of base income: at 2 coins per second, 30 minutes would give 2 x 60 x 30 = 3600.
TEST_F(MissionMgrTest, GeneratedMissionsScaleWithTheBaseIncome) {
    UseMissions({});
    double income = Factories().IncomeBasePerSec();
    ASSERT_GT(income, 0);
    std::vector<MissionType> types;
    for (int i = 0; i < 3; ++i) {
        const MissionInfo& slot = Slot(i);
        types.push_back(slot.MissionType());
        EXPECT_EQ(slot.mMissionID.Val(), 0);
        EXPECT_GE(slot.mReward.Val(), 6);
        EXPECT_LE(slot.mReward.Val(), 10);
        double target = slot.mTarget.Val();
        switch (slot.MissionType()) {
            case MissionType::PlayTime:
                EXPECT_GE(target, 3);
                EXPECT_LE(target, 5);
                EXPECT_EQ(slot.mDesc.Val(), "Play for {0}m");
                break;
            case MissionType::Earn:
            case MissionType::Spend: {
                double k = target / (income * 60);
                // Divides the income back out to recover the minutes; the tolerance absorbs the
                // rounding of that division.
                EXPECT_NEAR(k, std::round(k), 1e-9) << "k minutes of base income";
                EXPECT_GE(k, 20);
                EXPECT_LE(k, 50);
                EXPECT_EQ(slot.mDesc.Val(), slot.MissionType() == MissionType::Earn
                                                ? "Earn {0} cash"
                                                : "Spend {0} cash");
                break;
            }
            default:
                ADD_FAILURE() << "unexpected type " << static_cast<int>(slot.MissionType());
        }
    }
    // Which slot gets which type is up to the draw, so the types are sorted before they are
    // compared.
    std::sort(types.begin(), types.end());
    EXPECT_EQ(types, MissionMgr::RandomTypeList()) << "each generated type once";
}

TEST_F(MissionMgrTest, GenerationIsReproducibleFromTheSeed) {
    auto generate = [this] {
        // Must come before UseMissions, whose reload does the drawing. UseMissions also wipes the
        // store, so the second run generates anew instead of reading back the first.
        engine::Random::InitState(42);
        UseMissions({});
        std::vector<double> seen;
        for (int i = 0; i < 3; ++i)
            seen.insert(seen.end(),
                        {static_cast<double>(Slot(i).mType.Val()), Slot(i).mTarget.Val(),
                         static_cast<double>(Slot(i).mReward.Val())});
        return seen;
    };
    EXPECT_EQ(generate(), generate());
}

TEST_F(MissionMgrTest, WithoutIncomeOnlyPlayTimeIsOfferedAndTheRestStayEmpty) {
    RefFactory::cacheMap.Clear();  // no factory: nothing earns
    // Has to exist before UseMissions, because the message is logged while the slots are being
    // filled.
    engine::LogCapture log;
    UseMissions({});
    EXPECT_EQ(Slot(0).MissionType(), MissionType::PlayTime);
    EXPECT_EQ(Slot(1).MissionType(), MissionType::Null);
    EXPECT_EQ(Slot(2).MissionType(), MissionType::Null);
    EXPECT_TRUE(log.Contains("not find mission"));

    // A collection refills every empty slot it can.
    Slot(0).IncData(5);
    // Five minutes cover the largest play time target, so the mission is finished. Its collection
    // frees the play time type, which slot 0 can take again, while slot 1 still finds nothing to
    // offer.
    Missions().CompleteMission(0);
    EXPECT_EQ(Slot(0).MissionType(), MissionType::PlayTime);
    EXPECT_EQ(Slot(1).MissionType(), MissionType::Null);
}

// The condition is 1, so a single counted event would finish either mission; neither event may
// move them.
TEST_F(MissionMgrTest, HeroMissionsFromTheTableNeverComplete) {
    UseMissions({Mission(1, MissionType::SummonHeroTimes, 1, 5),
                 Mission(2, MissionType::MergeHeroTimes, 1, 5)});
    Missions().OnSummonHero();
    Missions().OnMergeHero();
    EXPECT_EQ(Slot(0).MissionType(), MissionType::SummonHeroTimes);
    EXPECT_EQ(Slot(1).MissionType(), MissionType::MergeHeroTimes);
    EXPECT_FALSE(Slot(0).CanComplete());
    EXPECT_FALSE(Slot(1).CanComplete());
}

// The first factory is open from the start and counts as 1, so unlocking the second meets the
// target of 2.
TEST_F(MissionMgrTest, AWorldUnlockCountsUnlockedFactories) {
    UseMissions({Mission(1, MissionType::UnlockFacCount, 2, 30)});
    EXPECT_DOUBLE_EQ(Slot(0).mData.Val(), 1);
    Factory(2).OnSuccessUnlocked();
    EXPECT_TRUE(Slot(0).CanComplete());
}

TEST_F(MissionMgrTest, PrestigeAndRebuildMissionsCountTheWholeLongGame) {
    UseMissions({Mission(1, MissionType::PrestigeTimes, 2, 10),
                 Mission(2, MissionType::RebuildTimes, 2, 20)});
    EXPECT_DOUBLE_EQ(Slot(0).mData.Val(), 0);
    Floor(1).OnSuccessPrestigeUpgrade();
    EXPECT_DOUBLE_EQ(Slot(0).mData.Val(), 1);
    Floor(2).OnSuccessPrestigeUpgrade();
    EXPECT_TRUE(Slot(0).CanComplete());

    // A save from before the counter holds prestige levels it never counted.
    LocalSave::SetInt("Mission_Global_PrestigeTimes", 0);
    // The stored counter is now 0, but floors 1 and 2 hold one prestige level each, so loading
    // must raise it to 2.
    ReloadGame();
    EXPECT_EQ(Missions().PrestigeTimes(), 2) << "the levels the floors hold";
    EXPECT_DOUBLE_EQ(Slot(0).mData.Val(), 2);

    Factory(1).UpgradeSuccess();
    EXPECT_DOUBLE_EQ(Slot(1).mData.Val(), 1);
    Factory(2).UpgradeSuccess();
    EXPECT_TRUE(Slot(1).CanComplete()) << "rebuilds of every world count";
    EXPECT_EQ(Floor(1).PrestigeLv(), 0) << "the rebuild reset the floors";
    // The floors of factory 1 are back at level 0, so their levels no longer add up to the
    // counter. Loading may raise the counter to match the floors but must not lower it.
    ReloadGame();
    EXPECT_EQ(Missions().PrestigeTimes(), 2) << "the prestige levels it took stay counted";
    EXPECT_EQ(MissionMgr::RebuildTimes(), 2);
    EXPECT_TRUE(Slot(1).CanComplete());
}

}  // namespace
