/*
 * Checks the life of an achievement: shows counted by factory and floor, the goal reached, the
 * claim, and the profit that then raises the factory's prices. Production enters through
 * AddAchievement, prestige and rebuild through the floor and factory models themselves. Results
 * are read from the achievement data, the recorded messages and the store. What is stored when
 * matters here: production counts wait for the save event, while claimed states and prestige
 * counts are written at once.
 */
#include "GoalsTestFixture.h"
#include "framework/core/LocalSave.h"
#include "framework/core/Observer.h"

#include <gtest/gtest.h>

namespace {

using gs::test::MsgRecorder;

// Finds achievements by table index and feeds production through the manager, so the counting
// rules under test are applied as they are in play.
class AchievementMgrTest : public gs::test::GoalsFixture {
protected:
    /// The achievement of a factory with the given table index.
    AchievementData& Get(int facID, int index) {
        for (auto& data : Achievements().infoDic.at(facID))
            if (data->Ref().Index == index) return *data;
        // A mistyped index ends the test with a clear message instead of returning a reference to
        // nothing.
        throw std::out_of_range("no achievement " + std::to_string(index));
    }
    // Adds one show per call, so a test can stop just short of a goal and then cross it with a
    // single further show.
    void Produce(int facID, int floorNum, int times) {
        for (int i = 0; i < times; ++i) Achievements().AddAchievement(facID, floorNum, 1);
    }
};

// Counts notifications from the manager's subject, the route by which a claim tells its observers
// to recompute.
struct CountingObserver : Observer {
    int count = 0;
    void ReCompute() override { ++count; }
};

// 1.5 x 7 = 10.5 gives 10 and 2.5 x 3 = 7.5 gives 7, so rounding up or to the nearest number would
// fail here. 1e30 x 2000000000 fits no int and must end at the largest one.
TEST_F(AchievementMgrTest, TheGoalIsDifficultyTimesConditionTruncated) {
    struct Case {
        float difficulty;
        int condition;
        int goal;
    } cases[] = {{1.5f, 7, 10},
                 {1, 120, 120},
                 {1.25f, 80, 100},
                 {2.5f, 3, 7},
                 {0.1f, 10, 1},
                 // beyond the int range the goal saturates rather than overflow
                 {1e30f, 2000000000, 2147483647}};
    for (const Case& c : cases) {
        AchievementData data(std::make_shared<RefAchievement>(
            Achievement(900, 1, 0, c.condition, 0.1f, c.difficulty)));
        EXPECT_EQ(data.GetCondition(), c.goal) << c.difficulty << " x " << c.condition;
        // Tests both sides of the limit: one below the goal is not claimable, the goal itself is.
        data.SetCurValue(c.goal - 1);
        EXPECT_FALSE(data.CanComplete());
        data.SetCurValue(c.goal);
        EXPECT_TRUE(data.CanComplete());
        EXPECT_FLOAT_EQ(data.GetProgress(), 1.0f);
    }
}

// Five shows on floor 3 reach row 103 and the any-floor rows 111 and 114. The two on floor 9 add
// to the any-floor rows alone, which makes 5 + 2 = 7. Shows of an unknown factory must be ignored
// without an error.
TEST_F(AchievementMgrTest, ProductionCountsOnItsOwnFloorOrAnyFloorOfItsFactory) {
    Produce(1, 3, 5);
    Produce(1, 9, 2);   // no row names floor 9
    Produce(99, 3, 4);  // a factory without achievements
    struct Case {
        int facID, index, count;
    } cases[] = {{1, 103, 5}, {1, 101, 0}, {1, 104, 0}, {1, 111, 7},
                 {1, 114, 7}, {2, 203, 0}, {2, 211, 0}};
    for (const Case& c : cases) EXPECT_EQ(Get(c.facID, c.index).CurValue(), c.count) << c.index;
    // An unknown factory yields an empty list, so callers can loop over it without checking first.
    EXPECT_TRUE(Achievements().GetDataList(99).empty());
    EXPECT_EQ(Achievements().GetDataList(1).size(), 21u);
    EXPECT_EQ(Achievements().GetDataList(1).front()->Ref().Index, 101) << "in table order";
}

// Row 202 stops at its goal of 100 although 20 more shows follow, while row 211 counts all 120.
// Row 211 is still short of its own goal, so the claimable count for the factory is 1.
TEST_F(AchievementMgrTest, ReachingTheGoalAnnouncesOnceAndFreezesTheCount) {
    MsgRecorder messages({SendType::AchievementCanComplete});
    Produce(2, 2, 99);  // floor 2 of the second world: 80 x 1.25 = 100
    EXPECT_EQ(messages.Count(SendType::AchievementCanComplete), 0);
    Produce(2, 2, 1);
    ASSERT_EQ(messages.Count(SendType::AchievementCanComplete), 1);
    EXPECT_EQ(MsgArg<int>(messages.Received()[0].second, 0), 2);
    Produce(2, 2, 20);
    EXPECT_EQ(messages.Count(SendType::AchievementCanComplete), 1);
    EXPECT_EQ(Get(2, 202).CurValue(), 100);
    EXPECT_EQ(Get(2, 211).CurValue(), 120) << "the any-floor count goes on";
    EXPECT_EQ(Achievements().GetCanCompleteCount(2), 1);
    EXPECT_EQ(Achievements().GetCanCompleteCount(99), 0);
}

// The two rows of factory 1 have goals of 1 and 2 and match any floor, so two shows on floor 4
// make both claimable. Their profits add up: 0.5 + 1.0 = 1.5, which lifts the base price of 10 to
// 25.
TEST_F(AchievementMgrTest, ClaimingAddsItsProfitToItsFactoryAndNotifiesTheFloors) {
    UseAchievements({Achievement(1, 1, 0, 1, 0.5f), Achievement(2, 1, 0, 2, 1.0f),
                     Achievement(3, 2, 0, 1, 0.25f)});
    FloorInfo& floor = *Factory(1).FloorByNum(1);
    EXPECT_DOUBLE_EQ(floor.UnitPrice(), 10);
    CountingObserver observer;
    Achievements().mSubject.Register(&observer);
    MsgRecorder messages({SendType::AchievementProfitChange});

    // A claim below the goal is ignored: no observer runs and no profit is added.
    Get(1, 2).Complete();  // not yet claimable
    EXPECT_EQ(observer.count, 0);
    EXPECT_FLOAT_EQ(Achievements().GetProfit(1), 0);

    Produce(1, 4, 2);
    Get(1, 1).Complete();
    Get(1, 2).Complete();
    // A second claim must change nothing, or the profit would become 2.5 and the observers would
    // run a third time.
    Get(1, 2).Complete();  // already claimed
    EXPECT_EQ(observer.count, 2);
    EXPECT_EQ(messages.Count(SendType::AchievementProfitChange), 2);
    EXPECT_FLOAT_EQ(Achievements().GetProfit(1), 1.5f);
    EXPECT_FLOAT_EQ(Achievements().GetProfit(2), 0);
    EXPECT_FLOAT_EQ(Achievements().GetProfit(99), 0);
    EXPECT_EQ(Get(1, 1).State(), AchievementState::Complete);
    EXPECT_FALSE(Get(1, 1).CanComplete());
    // The floor was fetched before the claims, so this also shows that an existing floor follows a
    // profit change.
    EXPECT_DOUBLE_EQ(floor.UnitPrice(), 25) << "price factor 1 + 1.5";

    Produce(1, 4, 5);
    EXPECT_EQ(Get(1, 1).CurValue(), 1) << "a claimed achievement counts no more";
}

// The default of -1 tells a value that was never stored from a stored 0.
TEST_F(AchievementMgrTest, CountsAreStoredWhenTheGameSavesAndStatesAtOnce) {
    Produce(1, 3, 5);
    ReloadGame();
    EXPECT_EQ(Get(1, 103).CurValue(), 0) << "production after the last save is lost";

    Produce(1, 3, 5);
    mSaveGame.Invoke();
    EXPECT_EQ(LocalSave::GetInt("AchievementCurValue_103", -1), 5);
    Produce(1, 1, 120);
    // No save event follows this claim, so the state found after the reload can only have been
    // written by the claim itself. The profit of 0.05 is then restored from that state.
    Get(1, 101).Complete();
    ReloadGame();
    EXPECT_EQ(Get(1, 103).CurValue(), 5);
    EXPECT_EQ(Get(1, 101).State(), AchievementState::Complete);
    EXPECT_EQ(LocalSave::GetInt("AchievementState_101", -1), 3);
    EXPECT_FLOAT_EQ(Achievements().GetProfit(1), 0.05f);

    // Clear must end the subscription to the save event; otherwise the next save could overwrite
    // the stored 5.
    Achievements().Clear();
    Produce(1, 3, 1);
    mSaveGame.Invoke();
    EXPECT_EQ(LocalSave::GetInt("AchievementCurValue_103", -1), 5) << "no longer subscribed";
}

// Rows 1 and 2 count prestiges on any floor and on floor 3, row 3 counts rebuilds, row 4 counts
// shows, and row 5 belongs to another factory. Each event may move the rows of its own type,
// factory and floor and must leave the others alone.
TEST_F(AchievementMgrTest, PrestigeAndRebuildRowsCountTheLongGameAndNotShows) {
    constexpr auto kPrestige = AchievementType::Prestige;
    constexpr auto kRebuild = AchievementType::Rebuild;
    UseAchievements({Achievement(1, 1, 0, 2, 0.5f, 1, kPrestige),
                     Achievement(2, 1, 3, 1, 0.25f, 1, kPrestige),
                     Achievement(3, 1, 0, 2, 1.0f, 1, kRebuild), Achievement(4, 1, 0, 100, 0.1f),
                     Achievement(5, 2, 0, 1, 0.5f, 1, kPrestige)});
    MsgRecorder messages({SendType::AchievementCanComplete});
    Produce(1, 3, 5);
    EXPECT_EQ(Get(1, 4).CurValue(), 5);
    for (int index : {1, 2, 3}) EXPECT_EQ(Get(1, index).CurValue(), 0) << "shows count " << index;

    Factory(1).FloorByNum(3)->OnSuccessPrestigeUpgrade();
    EXPECT_EQ(Get(1, 1).CurValue(), 1);
    EXPECT_TRUE(Get(1, 2).CanComplete()) << "its own floor";
    EXPECT_EQ(Get(2, 5).CurValue(), 0) << "another world";
    EXPECT_EQ(LocalSave::GetInt("AchievementCurValue_1", -1), 1) << "stored at once";
    Factory(1).FloorByNum(1)->OnSuccessPrestigeUpgrade();
    EXPECT_TRUE(Get(1, 1).CanComplete());
    EXPECT_EQ(Get(1, 2).CurValue(), 1) << "floor 1 is not floor 3";
    EXPECT_EQ(Get(1, 4).CurValue(), 5) << "a prestige is no show";

    Factory(1).UpgradeSuccess();
    EXPECT_EQ(Get(1, 3).CurValue(), 1);
    Factory(1).UpgradeSuccess();
    EXPECT_TRUE(Get(1, 3).CanComplete());
    EXPECT_EQ(messages.Count(SendType::AchievementCanComplete), 3) << "once per row";
    Get(1, 3).Complete();
    // Rows 1 and 2 are claimable too, but a profit counts only after its claim, so the sum is row
    // 3's 1.0.
    EXPECT_FLOAT_EQ(Achievements().GetProfit(1), 1.0f);
}

// Both rebuilds happen before these rows exist, so no event could have counted them. The starting
// count of 2 has to come from the stored factory level, which UseAchievements keeps; the third
// rebuild then adds 1 and meets the goal of 3.
TEST_F(AchievementMgrTest, RebuildRowsReadTheFactoryLevelOfASaveFromBeforeThem) {
    Factory(1).UpgradeSuccess();
    Factory(1).UpgradeSuccess();
    UseAchievements({Achievement(1, 1, 0, 3, 1.0f, 1, AchievementType::Rebuild),
                     Achievement(2, 2, 0, 1, 1.0f, 1, AchievementType::Rebuild)});
    EXPECT_EQ(Get(1, 1).CurValue(), 2);
    EXPECT_EQ(Get(2, 2).CurValue(), 0);
    Factory(1).UpgradeSuccess();
    EXPECT_TRUE(Get(1, 1).CanComplete());
}

}  // namespace
