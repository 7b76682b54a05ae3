/*
 * Checks a single floor from locked to level 10 and through its prestige: prices, paying on a pad,
 * timed unlocks and what survives a restart. Prices start from the floor's id, four times as high
 * per id, and are changed by level, prestige and factory level. SpendCoin and SpendPrestigeCoin
 * move coins from the shared balance into one paid sum per floor, and the step that completes the
 * price applies the unlock, level or prestige. Many tests write a level or a timer into LocalSave
 * and reload, then fetch the floor again instead of keeping a reference from before. Timed unlocks
 * follow the wall clock and are settled by LogicUpdate.
 */
#include "EconomyTestFixture.h"
#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "framework/core/LocalSave.h"
#include "framework/core/Util.h"
#include "game/economy/FactoryMgr.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Reaches a floor by factory and number, pays on its pad in timed steps, and can start from any
// stored level without playing up to it.
class FloorInfoTest : public gs::test::EconomyFixture {
protected:
    double Coins() { return Data().KeyCoinProp->Val(); }
    FloorInfo& Floor(int factory, int floorNum) { return *Factory(factory).FloorByNum(floorNum); }
    /// One physics step on the pad; 0.25 s is past the 0.2 s instalment step every time.
    static bool StandOnPad(FloorInfo& floor) {
        // Time moves before the payment, because the pad refuses an instalment until more than 0.2
        // s have passed since the last one.
        Step(0.25f);
        return floor.SpendCoin();
    }
    /// Stores a floor's level as an earlier session left it and restarts.
    void StoreLevelAndReload(int factory, int floorId, int level) {
        // The key takes the floor id, not the floor number; the two agree in factory 1. The value
        // is written without a range check, which lets a test store levels the game would not
        // produce.
        LocalSave::SetInt(fmt::format("Floor_LV_{}_{}", factory, floorId), level);
        Reload();
    }
};

// An open floor's show pays (5 × level + 5) × 4^(id - 1): floor 3 at level 2 gives 15 × 16 = 240.
// Level 0 is a case of its own and pays 0, where the formula alone would give 20 for floor 2.
TEST_F(FloorInfoTest, UnitPriceGrowsWithPositionAndLevel) {
    struct Case {
        int floorNum;  // of factory 1, where the floor id equals the number
        int level;
        double price;
    } cases[] = {{1, 1, 10}, {1, 10, 55}, {3, 2, 240}, {2, 0, 0}};
    for (const Case& c : cases) {
        StoreLevelAndReload(1, c.floorNum, c.level);
        EXPECT_DOUBLE_EQ(Floor(1, c.floorNum).UnitPrice(), c.price)
            << "floor " << c.floorNum << " level " << c.level;
    }
    EXPECT_EQ(Floor(1, 2).State(), FloorState::Lock);
    EXPECT_DOUBLE_EQ(Floor(1, 2).IncomeBasePerSec(), 0) << "a locked floor earns nothing";
}

// The price is kept between reads, so each thing it depends on must renew it. Level 2 gives 15,
// the prestige gives 10 × 2 = 20 at level 1, and factory level 1 multiplies that by 1e30. The last
// step changes just the factory's property, so the floor must notice changes outside itself as
// well.
TEST_F(FloorInfoTest, TheCachedPriceFollowsLevelPrestigeAndFactoryLevel) {
    FloorInfo& floor = Floor(1, 1);
    EXPECT_DOUBLE_EQ(floor.UnitPrice(), 10);
    floor.OnSuccessUpgrade();
    EXPECT_DOUBLE_EQ(floor.UnitPrice(), 15);
    engine::LogCapture log;
    floor.OnSuccessPrestigeUpgrade();
    EXPECT_DOUBLE_EQ(floor.UnitPrice(), 20) << "level 1 again, prestige doubles";
    EXPECT_TRUE(log.Contains("mStateUnitPrice RefFloorID 1 value 20"));
    Factory(1).mKeyLV.SetVal(1);
    EXPECT_DOUBLE_EQ(floor.UnitPrice(), 20e30);
}

// The unlock cost is 150 × 4^(id - 1) and ignores the level; the upgrade cost is that amount times
// the current level, so 150 × 9 = 1350 at level 9. A prestige doubles both, and as it returns the
// floor to level 1 they meet at 300.
TEST_F(FloorInfoTest, CostsFollowPositionLevelAndPrestige) {
    FloorInfo& first = Floor(1, 1);
    FloorInfo& second = Floor(1, 2);
    EXPECT_DOUBLE_EQ(second.UnlockCost(), 600);
    EXPECT_DOUBLE_EQ(first.UpgradeCost(), 150);
    StoreLevelAndReload(1, 1, 9);
    EXPECT_DOUBLE_EQ(Floor(1, 1).UpgradeCost(), 1350);
    EXPECT_DOUBLE_EQ(Floor(1, 1).UnlockCost(), 150);
    Floor(1, 1).OnSuccessPrestigeUpgrade();
    EXPECT_DOUBLE_EQ(Floor(1, 1).UnlockCost(), 300);
    EXPECT_DOUBLE_EQ(Floor(1, 1).UpgradeCost(), 300);
}

// The boost doubles the speed and so halves the interval from 20 s to 10 s, which brings 10 coins
// per show to 1 coin a second. IncomeBasePerSec stays at 0.5, and a locked floor keeps speed 1
// while the boost runs. Capacity goes from 6 at level 1 to 15 at level 10.
TEST_F(FloorInfoTest, CapacityAndSpeed) {
    FloorInfo& floor = Floor(1, 1);
    EXPECT_EQ(floor.VistorCapacity(), 6);
    EXPECT_FLOAT_EQ(floor.SpeedMulti(), 1);
    EXPECT_FLOAT_EQ(floor.Interval(), 20);
    Data().OpenBoost();
    EXPECT_FLOAT_EQ(floor.SpeedMulti(), 2);
    EXPECT_FLOAT_EQ(floor.Interval(), 10);
    EXPECT_DOUBLE_EQ(floor.IncomePerSec(), 1);
    EXPECT_DOUBLE_EQ(floor.IncomeBasePerSec(), 0.5) << "the reference income ignores the boost";
    EXPECT_FLOAT_EQ(Floor(1, 2).SpeedMulti(), 1) << "a locked floor";
    StoreLevelAndReload(1, 1, 10);
    EXPECT_EQ(Floor(1, 1).VistorCapacity(), 15);
}

// One pad serves both purchases: SpendCoin pays for the unlock while the floor is locked and for
// the next level once it is open. Ten steps of 60 make up the unlock price of 600. The step that
// opens the floor leaves the paid sum at 0, so nothing runs over into level 2.
TEST_F(FloorInfoTest, ALockedFloorIsPaidThenOpensAndOnlyThenCollectsForLevelTwo) {
    gs::test::MsgRecorder msgs({SendType::SpendCoin, SendType::FloorUnlock});
    FloorInfo& floor = Floor(1, 2);
    SetCoins(10000);
    engine::LogCapture log;
    for (int i = 1; i <= 9; ++i) EXPECT_FALSE(StandOnPad(floor)) << i;
    EXPECT_DOUBLE_EQ(floor.SpentCoin(), 540);
    EXPECT_TRUE(StandOnPad(floor));
    EXPECT_TRUE(floor.IsUnlock());
    EXPECT_EQ(floor.Level(), 1);
    EXPECT_DOUBLE_EQ(floor.SpentCoin(), 0);
    EXPECT_DOUBLE_EQ(Coins(), 10000 - 600);
    EXPECT_TRUE(log.Contains("Unlock Success 2"));
    EXPECT_TRUE(log.Contains("[analytics] design event production:1:2"));
    ASSERT_EQ(msgs.Count(SendType::FloorUnlock), 1);
    EXPECT_EQ(MsgArg<FloorInfo*>(msgs.Received().back().second, 0), &floor);
    EXPECT_EQ(msgs.Count(SendType::SpendCoin), 10);
    EXPECT_DOUBLE_EQ(floor.UnitPrice(), 40);
    EXPECT_EQ(Factory(1).UnlockedFloorNum(), 2);

    EXPECT_FALSE(StandOnPad(floor));
    EXPECT_DOUBLE_EQ(floor.SpentCoin(), 60) << "a tenth of the level-2 price of 600";
}

// Nine levels at ten instalments each take 90 steps and cost 150 × 45 = 6750. At level 10 the pad
// takes nothing more, even with coins left.
TEST_F(FloorInfoTest, LevelsAreBoughtUpToTenAndThenThePadTakesNothing) {
    gs::test::MsgRecorder msgs({SendType::FloorUpgrade});
    FloorInfo& floor = Floor(1, 1);
    SetCoins(1e6);
    engine::LogCapture log;
    int steps = 0;
    // The limit of 200 steps ends the loop if the floor stops rising, so a fault shows as a failed
    // check and not as a test that hangs.
    while (floor.Level() < 10 && steps < 200) {
        StandOnPad(floor);
        ++steps;
    }
    EXPECT_EQ(floor.Level(), 10);
    EXPECT_EQ(steps, 90) << "ten instalments per level";
    EXPECT_EQ(msgs.Count(SendType::FloorUpgrade), 9);
    EXPECT_TRUE(log.Contains("Upgrade Success 1"));
    double coins = Coins();
    EXPECT_DOUBLE_EQ(coins, 1e6 - 150 * (1 + 2 + 3 + 4 + 5 + 6 + 7 + 8 + 9));
    EXPECT_FALSE(StandOnPad(floor));
    EXPECT_DOUBLE_EQ(Coins(), coins);
    EXPECT_EQ(floor.CanUpgrade().mCheckStatus, CheckStatus::Fail_MAX);
    EXPECT_FLOAT_EQ(floor.LevelStepProgress(), 1);
}

// Also separates the reasons for a refusal: a locked floor without coins lacks the price, cannot
// be upgraded because it is locked, and an open floor cannot be unlocked again.
TEST_F(FloorInfoTest, WithoutCoinsNothingIsPaidOrSent) {
    gs::test::MsgRecorder msgs({SendType::SpendCoin});
    SetCoins(0);
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(StandOnPad(Floor(1, 2)));
    EXPECT_DOUBLE_EQ(Floor(1, 2).SpentCoin(), 0);
    EXPECT_EQ(msgs.Count(SendType::SpendCoin), 0);
    EXPECT_EQ(Floor(1, 2).CanUnlock().mCheckStatus, CheckStatus::Fail_CoinNotEnough);
    EXPECT_EQ(Floor(1, 2).CanUpgrade().mCheckStatus, CheckStatus::Fail_Locked);
    EXPECT_EQ(Floor(1, 1).CanUnlock().mCheckStatus, CheckStatus::Fail_NotLocked);
}

// Instalments are whole coins but not capped at 32 bits: a dear floor of a later world takes
// the same ten steps as the first floor of the first.
TEST_F(FloorInfoTest, PricesBeyond32BitsArePaidInTenInstalments) {
    Factory(2).OnSuccessUnlocked();
    // World 2 starts at id 14, so its eighth floor has id 21. The price is about 1.65e14 and a
    // single instalment about 1.65e13, thousands of times what a signed 32-bit number can hold.
    FloorInfo& dear = Floor(2, 8);  // floor id 21: 4^20 × 150
    const double price = std::pow(4.0, 20) * 150;
    ASSERT_GT(price, 1e12);
    EXPECT_DOUBLE_EQ(dear.UnlockCost(), price);
    SetCoins(1e15);
    gs::test::MsgRecorder msgs({SendType::SpendCoin});
    StandOnPad(dear);
    // The share per step is single precision (0.1f), so a step is a whisker above a tenth.
    const double share = 0.2f / 2.0f;
    EXPECT_DOUBLE_EQ(MsgArg<double>(msgs.Received()[0].second, 0), std::trunc(price * share));
    EXPECT_GT(std::trunc(price * share), 2147483647.0 * 1000);
    // The step above already counts as one. The loop adds one for each step that does not finish,
    // so it ends at 9 and the finishing step is the tenth.
    int steps = 1;
    while (!StandOnPad(dear) && steps < 20) ++steps;
    EXPECT_EQ(steps + 1, 10);
    EXPECT_TRUE(dear.IsUnlock());
    // Nine steps slightly above a tenth leave slightly less than a tenth for the last one. That
    // step may take just the remainder, or the balance would drop by more than the price.
    EXPECT_DOUBLE_EQ(Coins(), 1e15 - price);
}

// The single-precision share makes a tenth of 450 come out as 45.0000007: the pad takes 45.
TEST_F(FloorInfoTest, InstalmentsAreWholeCoins) {
    // At level 3 the upgrade costs 150 × 3 = 450. If the fraction were not cut off, both the paid
    // sum and the balance would stop being whole numbers, and the two checks below are fine enough
    // to notice.
    StoreLevelAndReload(1, 1, 3);
    ASSERT_DOUBLE_EQ(Floor(1, 1).UpgradeCost(), 450);
    SetCoins(1e6);
    StandOnPad(Floor(1, 1));
    EXPECT_DOUBLE_EQ(Floor(1, 1).SpentCoin(), 45);
    EXPECT_DOUBLE_EQ(Coins(), 1e6 - 45);
}

// Four steps store 4 × 60 = 240 while the floor stays locked. Six more after the restart reach 600
// and open it, so the stored coins count towards the same price.
TEST_F(FloorInfoTest, PaidCoinsSurviveARestart) {
    SetCoins(10000);
    for (int i = 0; i < 4; ++i) StandOnPad(Floor(1, 2));
    Reload();
    EXPECT_DOUBLE_EQ(Floor(1, 2).SpentCoin(), 240);
    EXPECT_EQ(Floor(1, 2).State(), FloorState::Lock);
    EXPECT_DOUBLE_EQ(Coins(), 10000 - 240);
    for (int i = 0; i < 6; ++i) StandOnPad(Floor(1, 2));
    Reload();
    EXPECT_EQ(Floor(1, 2).State(), FloorState::Unlock);
    EXPECT_EQ(Floor(1, 2).Level(), 1);
}

// Floor 7 of the first world waits 30 minutes on a timed unlock.
class FloorTimerTest : public FloorInfoTest {
protected:
    void StartTimerMinutesAgo(double minutes) {
        // The save holds the moment the wait began, in seconds, so moving it back has the same
        // effect as having waited. Negative minutes put the start in the future. The reload is
        // needed for the floor to pick the timer up.
        LocalSave::SetLong("FLOOR_UNLOCK_TIME_1_7",
                           Util::CurrentSeconds() - static_cast<int64_t>(minutes * 60));
        Reload();
    }
    FloorInfo& Timed() { return Floor(1, 7); }
};

// 10 of 30 minutes have passed, so a third is done and 20 × 60 = 1200 seconds are left. While the
// timer runs the floor is in a state of its own, in which the pad refuses coins however many the
// player holds.
TEST_F(FloorTimerTest, AStoredTimerMakesTheFloorWaitAndReportsItsProgress) {
    StartTimerMinutesAgo(10);
    EXPECT_EQ(Timed().State(), FloorState::WaitCutDown);
    EXPECT_NEAR(Timed().UnlockTimeProgress(), 1.0f / 3, 1e-6);
    EXPECT_FLOAT_EQ(Timed().UnlockTimeLeftSecs(), 1200);
    EXPECT_DOUBLE_EQ(Timed().SkipUnlockTimeCost(), 105);
    SetCoins(1e9);
    EXPECT_FALSE(StandOnPad(Timed())) << "a waiting floor takes no coins";
    EXPECT_DOUBLE_EQ(Coins(), 1e9);
}

// One second before the end the update changes nothing; the next second opens the floor at level
// 1. Each of the two messages goes out once over the whole course, so neither the load nor the
// early update may send one.
TEST_F(FloorTimerTest, TheWallClockOpensTheFloorWhenTheWaitIsOver) {
    gs::test::MsgRecorder msgs({SendType::FloorUnlockTimeChange, SendType::FloorUnlock});
    StartTimerMinutesAgo(10);
    engine::WallClock::Advance(20 * 60 - 1);
    Factories().LogicUpdate();
    EXPECT_EQ(Timed().State(), FloorState::WaitCutDown);
    engine::WallClock::Advance(1);
    Factories().LogicUpdate();
    EXPECT_TRUE(Timed().IsUnlock());
    EXPECT_EQ(Timed().Level(), 1);
    EXPECT_EQ(msgs.Count(SendType::FloorUnlockTimeChange), 1);
    EXPECT_EQ(msgs.Count(SendType::FloorUnlock), 1);
}

// With the start 5 minutes ahead the progress would come out negative; it is held at 0. The time
// left is not cut to the full wait and shows 30 + 5 = 35 minutes.
TEST_F(FloorTimerTest, TheClockSetBackShowsNoProgress) {
    StartTimerMinutesAgo(-5);  // started "in the future"
    EXPECT_FLOAT_EQ(Timed().UnlockTimeProgress(), 0);
    EXPECT_FLOAT_EQ(Timed().UnlockTimeLeftSecs(), 35 * 60);
    Factories().LogicUpdate();
    EXPECT_EQ(Timed().State(), FloorState::WaitCutDown);
}

// The skip costs 105 diamonds at this point of the wait: 104 are refused and stay untouched, 200
// leave 95. Other ways to skip charge no diamonds, so they work with a balance of 0.
TEST_F(FloorTimerTest, SkippingCostsDiamondsOrNothingForOtherWays) {
    struct Case {
        const char* what;
        UnLockType type;
        double diamonds;
        bool skipped;
        double diamondsAfter;
    } cases[] = {
        {"too few diamonds", UnLockType::Diamond, 104, false, 104},
        {"enough diamonds", UnLockType::Diamond, 200, true, 95},
        {"an advert", static_cast<UnLockType>(0), 0, true, 0},
    };
    for (const Case& c : cases) {
        StartTimerMinutesAgo(10);
        Data().KeyDiamondProp->SetVal(c.diamonds);
        Timed().TrySkipUnlockTime(c.type);
        EXPECT_DOUBLE_EQ(Data().KeyDiamondProp->Val(), c.diamondsAfter) << c.what;
        // The floor is checked after an update, as the update is what opens a floor whose wait is
        // over.
        Factories().LogicUpdate();
        EXPECT_EQ(Timed().IsUnlock(), c.skipped) << c.what;
        // A skipped floor has been saved as open. Putting its level back to 0 lets the next case
        // start from a waiting floor again.
        LocalSave::SetInt("Floor_LV_1_7", 0);
    }
    // A stored time of 0 means that no timer is running, and a skip must then return before it
    // charges anything.
    LocalSave::SetLong("FLOOR_UNLOCK_TIME_1_7", 0);
    Reload();
    engine::LogCapture log;
    Timed().TrySkipUnlockTime(UnLockType::Diamond);
    EXPECT_TRUE(log.Contains("TrySkipUnlockTime UnlockTime 0 return"));
}

// Floor 1 allows a single prestige, so one is enough to reach its maximum. Level and prestige are
// both saved: after the restart the price is 10 × 2 = 20.
TEST_F(FloorInfoTest, PrestigeReturnsToLevelOneAndIsAnnounced) {
    gs::test::MsgRecorder msgs({SendType::FloorPrestigeUpgrade});
    StoreLevelAndReload(1, 1, 10);
    FloorInfo& floor = Floor(1, 1);
    EXPECT_FALSE(floor.IsPrestigeMax());
    engine::LogCapture log;
    floor.OnSuccessPrestigeUpgrade();
    EXPECT_EQ(floor.Level(), 1);
    EXPECT_EQ(floor.PrestigeLv(), 1);
    EXPECT_TRUE(floor.IsPrestigeMax()) << "floor 1 allows one prestige level";
    ASSERT_EQ(msgs.Count(SendType::FloorPrestigeUpgrade), 1);
    EXPECT_EQ(MsgArg<int>(msgs.Received()[0].second, 0), 1);
    EXPECT_TRUE(log.Contains("[analytics] design event PrestigeUp:0001_001"));
    Reload();
    EXPECT_EQ(Floor(1, 1).PrestigeLv(), 1);
    EXPECT_DOUBLE_EQ(Floor(1, 1).UnitPrice(), 20);
}

// The reasons are kept apart: a locked floor, a level below 10, a prestige already at the maximum,
// or a price not yet paid. Floor 3 allows three prestige levels, so it is offered at 2 and refused
// at 3. An offer does not mean that the check passes, as the price is still due.
TEST_F(FloorInfoTest, APrestigeIsOfferedOnlyAtLevelTenBelowTheFloorsMaximum) {
    struct Case {
        int floorNum;
        int level;
        int prestige;
        bool offered;
        CheckStatus status;  // of the check with nothing paid yet
    } cases[] = {
        {1, 9, 0, false, CheckStatus::Fail_InvalidCondition},
        {1, 10, 0, true, CheckStatus::Fail_CoinNotEnough},
        {1, 10, 1, false, CheckStatus::Fail_MAX},  // floor 1 allows one prestige level
        {3, 10, 2, true, CheckStatus::Fail_CoinNotEnough},
        {3, 10, 3, false, CheckStatus::Fail_MAX},
        {2, 0, 0, false, CheckStatus::Fail_Locked},
    };
    for (const Case& c : cases) {
        // Both keys are written for each case before the reload, so a prestige left by an earlier
        // case on the same floor has no effect.
        LocalSave::SetInt(fmt::format("Floor_Prestige_Level_1_{}", c.floorNum), c.prestige);
        StoreLevelAndReload(1, c.floorNum, c.level);
        const FloorInfo& floor = Floor(1, c.floorNum);
        EXPECT_EQ(floor.OffersPrestige(), c.offered) << c.floorNum << " " << c.level;
        EXPECT_EQ(floor.CanPrestigeUpgrade().mCheckStatus, c.status)
            << c.floorNum << " " << c.level;
    }
}

// The price is the multiplier times the floor's first unlock cost, doubled for each prestige held:
// 30 × 2400 × 2 = 144000 with one prestige and 288000 with two. It does not depend on the level,
// which has fallen back to 1 by the second check.
TEST_F(FloorInfoTest, ThePrestigePriceIsUnlocksOfTheFloorAndDoublesWithEachLevel) {
    LocalSave::SetInt("Floor_Prestige_Level_1_3", 1);
    StoreLevelAndReload(1, 3, 10);
    FloorInfo& floor = Floor(1, 3);
    // Stops the test if the table's multiplier changes, so that the cause is named before the
    // prices computed from 30 start to fail.
    ASSERT_FLOAT_EQ(floor.PrestigeCostMul(), 30) << "the shipped table's value";
    EXPECT_DOUBLE_EQ(floor.PrestigeCost(), 30 * 150 * 16 * 2.0);
    floor.OnSuccessPrestigeUpgrade();
    EXPECT_DOUBLE_EQ(floor.PrestigeCost(), 30 * 150 * 16 * 4.0);
}

// The prestige pad takes its price like every pad: a tenth per step through the floor's paid
// coins and the balance; the last step starts the floor again at level 1 with prices doubled.
TEST_F(FloorInfoTest, ThePrestigePadIsPaidInInstalmentsAndStartsTheFloorAgain) {
    gs::test::MsgRecorder msgs({SendType::SpendCoin, SendType::FloorPrestigeUpgrade});
    StoreLevelAndReload(1, 1, 10);
    FloorInfo& floor = Floor(1, 1);
    ASSERT_DOUBLE_EQ(floor.PrestigeCost(), 4500);
    SetCoins(10000);
    EXPECT_FALSE(StandOnPad(floor)) << "the level pad sells nothing at level 10";
    EXPECT_DOUBLE_EQ(Coins(), 10000);
    engine::LogCapture log;
    // Steps the time and then pays, like StandOnPad, but through the prestige pad. The two pads
    // share one paid sum on the floor, so a test has to use the one that fits the floor's state.
    auto standOnPrestigePad = [&] {
        Step(0.25f);
        return floor.SpendPrestigeCoin();
    };
    for (int i = 1; i <= 9; ++i) EXPECT_FALSE(standOnPrestigePad()) << i;
    // The price is 30 × 150 = 4500, so each step takes 450 and nine of them 4050.
    EXPECT_DOUBLE_EQ(floor.SpentCoin(), 4050);
    EXPECT_DOUBLE_EQ(Coins(), 10000 - 4050);
    EXPECT_TRUE(standOnPrestigePad());
    EXPECT_EQ(floor.PrestigeLv(), 1);
    EXPECT_EQ(floor.Level(), 1);
    // Both pads read the same sum. If the last step did not clear it, the 4500 coins would count
    // as paid towards level 2, which now costs 300.
    EXPECT_DOUBLE_EQ(floor.SpentCoin(), 0) << "the price went into the prestige, not level 2";
    EXPECT_DOUBLE_EQ(Coins(), 10000 - 4500);
    EXPECT_DOUBLE_EQ(floor.UnitPrice(), 20) << "level 1 at twice the price";
    EXPECT_EQ(msgs.Count(SendType::SpendCoin), 10);
    EXPECT_EQ(msgs.Count(SendType::FloorPrestigeUpgrade), 1);
    EXPECT_TRUE(log.Contains("[analytics] design event PrestigeUp:0001_001"));
    EXPECT_TRUE(log.Contains("Prestige Success 1 1"));

    EXPECT_FALSE(standOnPrestigePad()) << "nothing more to sell at level 1";
    EXPECT_DOUBLE_EQ(Coins(), 10000 - 4500);
    EXPECT_FALSE(StandOnPad(floor));
    EXPECT_DOUBLE_EQ(floor.SpentCoin(), 30) << "a tenth of the level-2 price of 300";
}

// Floor 2 asks 30 × 600 = 18000, so a step would take 1800 but finds 1000. It takes those, and the
// four later steps add nothing. What was paid stays with the floor, even over a restart.
TEST_F(FloorInfoTest, APrestigePartlyPaidWaitsForCoinsAndSurvivesARestart) {
    StoreLevelAndReload(1, 2, 10);
    SetCoins(1000);
    for (int i = 0; i < 5; ++i) {
        Step(0.25f);
        Floor(1, 2).SpendPrestigeCoin();
    }
    EXPECT_DOUBLE_EQ(Floor(1, 2).SpentCoin(), 1000) << "the balance ran out in the first step";
    EXPECT_DOUBLE_EQ(Coins(), 0);
    Reload();
    EXPECT_DOUBLE_EQ(Floor(1, 2).SpentCoin(), 1000);
    EXPECT_EQ(Floor(1, 2).CanPrestigeUpgrade().mCheckStatus, CheckStatus::Fail_CoinNotEnough);
}

// A display step covers five levels: level 3 is 3 / 5 of step 1, and level 5 begins step 2 at 0.
// Level 10 would begin step 3 at 0 by the same rule, but shows 1 because the floor is finished.
TEST_F(FloorInfoTest, LevelStepsForTheDisplay) {
    struct Case {
        int level;
        int step;
        float progress;
    } cases[] = {{0, 1, 0}, {3, 1, 0.6f}, {5, 2, 0}, {9, 2, 0.8f}, {10, 3, 1}};
    for (const Case& c : cases) {
        StoreLevelAndReload(1, 1, c.level);
        EXPECT_EQ(Floor(1, 1).LevelStep(), c.step) << c.level;
        EXPECT_FLOAT_EQ(Floor(1, 1).LevelStepProgress(), c.progress) << c.level;
    }
}

}  // namespace

namespace {

// A stored level outside 0 to 10 is replaced by the default and not cut to the nearest limit, so
// 11 gives 0 and not 10. The save keeps the bad value, as loading alone does not write it back.
TEST_F(FloorInfoTest, StoredLevelsOutsideTheirRangeLoadAsTheirDefaultWithAWarning) {
    // Takes in both ends of the int range and the nearest values outside the allowed one, -1 and
    // 11. The smallest int is written as a difference because 2147483648 does not fit an int
    // before the minus sign applies.
    for (int level : {2147483647, -2147483647 - 1, -1, 11, 1000000}) {
        SCOPED_TRACE(level);
        engine::LogCapture log;
        StoreLevelAndReload(1, 1, level);
        EXPECT_EQ(Floor(1, 1).Level(), 0);
        EXPECT_EQ(Floor(1, 1).State(), FloorState::Lock);
        EXPECT_TRUE(log.Contains(fmt::format(
            "KeyIntCfgProp key Floor_LV_1_1: stored value {} is outside 0..10; loading 0", level)));
        EXPECT_EQ(LocalSave::GetInt("Floor_LV_1_1", 0), level) << "left alone until it changes";
    }
    StoreLevelAndReload(1, 1, 10);
    EXPECT_EQ(Floor(1, 1).Level(), 10) << "the top of the range still loads";

    // The gate stops at level 10 too; its default is level 1.
    for (const char* key : {"Fac_GATE_MAIN_LV_1", "Fac_GATE_CHECK_TIME_LV_1"}) {
        SCOPED_TRACE(key);
        engine::LogCapture log;
        LocalSave::SetInt(key, 11);
        Reload();
        // Adding the two levels covers both keys with one check: 1 + 1 = 2 means that the bad
        // attribute fell back to level 1 and the other was not disturbed.
        EXPECT_EQ(Factory(1).mAttrGateMainLV->Level() + Factory(1).mAttrGateCheckTimeLV->Level(),
                  2);
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
        // Clears the bad key before the next round; otherwise both keys would be out of range
        // there and two warnings would be counted.
        LocalSave::DeleteAll();
    }
    // Level 10 is the last one allowed and must load unchanged, just as for a floor.
    LocalSave::SetInt("Fac_GATE_CHECK_TIME_LV_1", 10);
    Reload();
    EXPECT_EQ(Factory(1).mAttrGateCheckTimeLV->Level(), 10);
}

}  // namespace
