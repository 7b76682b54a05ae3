/*
 * Checks how worlds, their layout and income upgrades, the factory rebuild and the gate's coin pad
 * behave in play and across a restart. A test sets a coin balance, drives a factory through its
 * calls, then reads back properties, recorded messages and captured log lines. Reload starts the
 * economy again from what was saved, so a value written straight into LocalSave counts once Reload
 * has run. Calls such as OnSuccessUnlocked and OnSuccessUpgrade apply a result without taking its
 * price, which keeps the expected balances down to the purchase under test. GateAttrTest adds time
 * to this, because a pad takes an instalment once enough of it has passed.
 */
#include "EconomyTestFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "framework/core/LocalSave.h"
#include "game/economy/FactoryMgr.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Adds a balance reader and two shortcuts that bring floors to a wanted state without paying, so
// that a test's coin sums hold just its own purchases.
class FactoryMgrTest : public gs::test::EconomyFixture {
protected:
    double Coins() { return Data().KeyCoinProp->Val(); }
    /// Opens floors 2 … n of factory 1 directly, as layout upgrades do.
    void OpenFloorsUpTo(int n) {
        // Floor 1 is left out because a fresh install has already opened it. The layout level is
        // not touched, so afterwards it may lag behind the number of open floors.
        for (int num = 2; num <= n; ++num) Factory(1).FloorByNum(num)->OnSuccessUnlocked();
    }
    /// Every floor of the factory open at level 10, as a finished world is.
    void FillFactory(FactoryInfo& f) {
        // A closed floor is opened first, which puts it at level 1, and nine upgrades then bring
        // it to 10. Floors already open climb from the level they have.
        for (auto& [num, floor] : f.mFloorDic) {
            if (floor->Level() <= 0) floor->OnSuccessUnlocked();
            while (floor->Level() < 10) floor->OnSuccessUpgrade();
        }
    }
};

TEST_F(FactoryMgrTest, AFreshInstallOpensTheFirstFactoryAndItsLowestFloor) {
    EXPECT_EQ(LocalSave::GetInt("FacMgr_CurFacID", -1), 1);
    FactoryInfo& first = Factory(1);
    EXPECT_TRUE(first.IsUnlock());
    EXPECT_EQ(first.mKeyLayoutLevel.Val(), 1);
    EXPECT_EQ(first.mKeyIncomeLV.Val(), 1);
    EXPECT_EQ(first.UnlockedFloorNum(), 1);
    EXPECT_EQ(first.FloorByNum(1)->Level(), 1);
    EXPECT_EQ(first.FloorByNum(2)->State(), FloorState::Lock);
    EXPECT_FALSE(Factory(2).IsUnlock());
    EXPECT_EQ(Factories().UnlockedFacCount(), 1);
    EXPECT_EQ(Factories().UnlockedFloorCount(), 1);
    // Floor 1 earns 10 per 20 s; the gate 10 per 2.9 s.
    EXPECT_NEAR(Factories().IncomeBasePerSec(), 0.5 + 10 / 2.9, 1e-5);

    // The capture starts after the fixture's first start, so it holds the lines of the second
    // start alone. There factory 1 is already stored as open, and opening it again would show in
    // the log.
    engine::LogCapture log;
    Reload();
    EXPECT_FALSE(log.Contains("Init Fac OnSuccessUnlocked 1")) << "opened once only";
}

// A stored id is kept when its world exists and is open; otherwise the highest open world is
// entered, the correction is saved and one warning is logged. With worlds 1 and 2 open, 999, 0, -3
// and the locked 3 lead to 2, while 1 stays 1 although 2 is open too.
TEST_F(FactoryMgrTest, AStoredCurrentWorldThatIsLockedOrMissingGivesWayToTheHighestUnlocked) {
    Factory(2).OnSuccessUnlocked();  // worlds 1 and 2 are open, 3 to 5 locked
    struct Case {
        int stored;
        int entered;
        const char* warning;  // null: none
    } cases[] = {
        {999, 2, "the stored current world 999 is not in the factory table; entering world 2"},
        {0, 2, "the stored current world 0 is not in the factory table"},
        {-3, 2, "the stored current world -3 is not in the factory table"},
        {3, 2, "the stored current world 3 is locked; entering world 2, the highest unlocked"},
        {1, 1, nullptr},
        {2, 2, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // Written anew for each case, since the previous Reload has replaced the stored id with
        // the world it entered.
        LocalSave::SetInt("FacMgr_CurFacID", c.stored);
        engine::LogCapture log;
        Reload();
        EXPECT_EQ(Factories().CurFactoryID(), c.entered);
        EXPECT_EQ(LocalSave::GetInt("FacMgr_CurFacID", -1), c.entered) << "stored at once";
        // An exact count, so a valid id must load without a warning and a bad one must not be
        // reported twice.
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), c.warning ? 1 : 0);
        if (c.warning) {
            EXPECT_TRUE(log.Contains(c.warning));
        }
    }
}

// With no world open yet there is no highest unlocked one to fall back on, so a bad id must lead
// to world 1, which is then opened as on a normal first start.
TEST_F(FactoryMgrTest, AFreshInstallKeepsTheStoredIdWithinTheTable) {
    for (int stored : {0, -3}) {
        // Setup has already opened and saved factory 1. Without clearing the save this would
        // repeat the previous test's fallback instead of a first start.
        LocalSave::DeleteAll();
        LocalSave::SetInt("FacMgr_CurFacID", stored);
        Reload();
        EXPECT_EQ(Factories().CurFactoryID(), 1) << stored;
        EXPECT_TRUE(Factory(1).IsUnlock()) << stored;
    }
}

// GetNextFactoryID takes a direction: true looks forward, false back, and 0 means there is none.
// It names factory 2 even while that is locked, whereas IsShowNext waits for the unlock and
// IsShowUnlock stands in for it until then.
TEST_F(FactoryMgrTest, NavigationFollowsWhatIsUnlocked) {
    EXPECT_FALSE(Factories().IsShowPre());
    EXPECT_FALSE(Factories().IsShowNext()) << "the next factory is still locked";
    EXPECT_TRUE(Factories().IsShowUnlock());
    EXPECT_EQ(Factories().GetNextFactoryID(true), 2);
    EXPECT_EQ(Factories().GetNextFactoryID(false), 0);

    Factory(2).OnSuccessUnlocked();
    EXPECT_TRUE(Factories().IsShowNext());
    EXPECT_FALSE(Factories().IsShowUnlock());

    // Factory 5 is the last one and still locked. Going back stays possible, and LastFactoryInfo
    // means the one before the current, here factory 4, not the end of the table. NextFactoryInfo
    // gives null, so callers have to check for it.
    Factories().mKeyCurFacID->SetVal(5);  // only a call can move into a locked world
    EXPECT_FALSE(Factories().IsShowNext()) << "the last factory";
    EXPECT_EQ(Factories().GetNextFactoryID(true), 0) << "a locked current factory";
    EXPECT_TRUE(Factories().IsShowPre());
    EXPECT_EQ(Factories().LastFactoryInfo(), &Factory(4));
    EXPECT_EQ(Factories().NextFactoryInfo(), nullptr);
}

// The price is a threshold on the balance: 2.4e8 is refused and changes nothing, 2.5e8 passes and
// is still there afterwards. Entering also opens the new world's lowest floor, whose id 14 appears
// in the production event because world 2's ids start 13 after world 1's.
TEST_F(FactoryMgrTest, EnteringTheNextWorldNeedsItsPriceHeldButDoesNotSpendIt) {
    gs::test::MsgRecorder msgs({SendType::FactoryChange});
    SetCoins(2.4e8);
    EXPECT_FALSE(Factories().EnterNextWorld());
    EXPECT_EQ(Factories().CurFactoryID(), 1);
    EXPECT_FALSE(Factory(2).IsUnlock());
    EXPECT_EQ(msgs.Count(SendType::FactoryChange), 0);
    EXPECT_EQ(Factory(2).CanUnlock().mCheckStatus, CheckStatus::Fail_CoinNotEnough);

    SetCoins(2.5e8);
    engine::LogCapture log;
    EXPECT_TRUE(Factories().EnterNextWorld());
    EXPECT_EQ(Factories().CurFactoryID(), 2);
    EXPECT_TRUE(Factory(2).IsUnlock());
    EXPECT_EQ(Factory(2).UnlockedFloorNum(), 1);
    EXPECT_DOUBLE_EQ(Coins(), 2.5e8);
    EXPECT_EQ(msgs.Count(SendType::FactoryChange), 2) << "the change, then the refresh";
    EXPECT_TRUE(log.Contains("[analytics] design event FactoryUnlock:0002"));
    EXPECT_TRUE(log.Contains("[analytics] design event production:2:14"));
    // Once the world is open the check answers Fail_NotLocked, so a caller can tell "already open"
    // from "too poor".
    EXPECT_EQ(Factory(2).CanUnlock().mCheckStatus, CheckStatus::Fail_NotLocked);
}

// The four prices add up to 890, so 1000 coins pay for levels 2 to 5 and leave 110, too little for
// a fifth purchase. Four steps above level 1 give a multiplier of 1 + 4 × 0.1 = 1.4.
TEST_F(FactoryMgrTest, IncomeLevelIsCheckedPaidAndApplied) {
    FactoryInfo& f = Factory(1);
    const double costs[] = {40, 115, 260, 475};
    SetCoins(1000);
    double expected = 1000;
    for (int i = 0; i < 4; ++i) {
        EXPECT_DOUBLE_EQ(f.IncomeUpCost(), costs[i]) << "level " << i + 1;
        EXPECT_TRUE(f.CanIncomeUp().mSuccess);
        f.UpIncome();
        expected -= costs[i];
        EXPECT_DOUBLE_EQ(Coins(), expected);
    }
    EXPECT_EQ(f.mKeyIncomeLV.Val(), 5);
    EXPECT_DOUBLE_EQ(f.IncomeMul(), 1.4);
    EXPECT_EQ(f.CanIncomeUp().mCheckStatus, CheckStatus::Fail_CoinNotEnough);
    // UpIncome repeats the check itself, so calling it without asking CanIncomeUp first can
    // neither overdraw the balance nor raise the level.
    f.UpIncome();  // refused: nothing changes
    EXPECT_EQ(f.mKeyIncomeLV.Val(), 5);
    EXPECT_DOUBLE_EQ(Coins(), expected);
    EXPECT_EQ(Factory(2).CanIncomeUp().mCheckStatus, CheckStatus::Fail_Locked);
}

// Layout level and open floors move together: level n opens floor n, and the row follows, from
// LayoutID 11 at level 1 to 12 at level 2. The balance of 1e9 is large enough that coins do not
// decide any of these checks.
TEST_F(FactoryMgrTest, LayoutUpgradesOpenTheMatchingFloorAndStopAtEight) {
    gs::test::MsgRecorder msgs({SendType::ReloadLayout, SendType::FloorUnlock});
    FactoryInfo& f = Factory(1);
    SetCoins(1e9);
    Step(1);  // well past the start, so the first upgrade need not wait
    EXPECT_DOUBLE_EQ(f.UpLayoutCost(), 1200);
    f.UpLayout();
    EXPECT_DOUBLE_EQ(Coins(), 1e9 - 1200);
    EXPECT_EQ(f.mKeyLayoutLevel.Val(), 2);
    EXPECT_EQ(f.mRefLayout->LayoutID, 12);
    EXPECT_TRUE(f.FloorByNum(2)->IsUnlock());
    EXPECT_EQ(msgs.Count(SendType::ReloadLayout), 1);
    ASSERT_EQ(msgs.Count(SendType::FloorUnlock), 1);
    // The message carries the address of the floor that opened, so listeners can work on that
    // object directly.
    EXPECT_EQ(MsgArg<FloorInfo*>(msgs.Received().back().second, 0), f.FloorByNum(2));

    // A second upgrade in the same moment is refused with Fail_Wait and UpLayout leaves the level
    // at 2. Time has to pass between upgrades; the loop below shows that 0.2 s is enough.
    EXPECT_EQ(f.CanUpLayout().mCheckStatus, CheckStatus::Fail_Wait) << "same moment";
    f.UpLayout();
    EXPECT_EQ(f.mKeyLayoutLevel.Val(), 2);
    for (int level = 3; level <= 8; ++level) {
        Step(0.2f);
        EXPECT_TRUE(f.CanUpLayout().mSuccess) << level;
        f.UpLayout();
    }
    // Lets the wait since the last upgrade run out, so that the refusal below comes from the top
    // level and not from Fail_Wait.
    Step(0.2f);
    EXPECT_EQ(f.mKeyLayoutLevel.Val(), 8);
    EXPECT_TRUE(f.IsCompleted());
    EXPECT_EQ(f.CanUpLayout().mCheckStatus, CheckStatus::Fail_MAX);
    EXPECT_EQ(f.UnlockedFloorNum(), 8);
}

// Level 42 has no row in the table. ResetLayout logs the failure and leaves mRefLayout on the row
// of level 1, so code that reads the layout afterwards still finds a row there.
TEST_F(FactoryMgrTest, AMissingLayoutRowKeepsThePreviousOne) {
    FactoryInfo& f = Factory(1);
    f.mKeyLayoutLevel.SetVal(42);
    engine::LogCapture log;
    f.ResetLayout();
    EXPECT_TRUE(log.Contains("ResetLayout fail for RefFactoryID 1 mKeyLayoutLevel.Val 42 "));
    EXPECT_EQ(f.mRefLayout->LayoutID, 11);
}

// Covers both gate attributes. The check time starts at 2.9 s and drops 0.1 s per level, to 2.9 -
// 9 × 0.1 = 2.0 at level 10. The visitor limit is 8 per main level, so 8 at level 1 and 80 at
// level 10.
TEST_F(FactoryMgrTest, GateFiguresFollowItsLevelsAndTheOpenFloors) {
    FactoryInfo& f = Factory(1);
    EXPECT_FLOAT_EQ(f.GateCheckTime(), 2.9f);
    EXPECT_EQ(f.GateMaxVistorNum(), 8);
    EXPECT_EQ(f.GateMaxQueueNum(), 10);
    SetCoins(0);
    EXPECT_DOUBLE_EQ(f.TriggerGateCoin(), 10);
    EXPECT_DOUBLE_EQ(Coins(), 10);

    OpenFloorsUpTo(4);
    // Two upgrades bring the main level from 1 to 3. Together with four open floors that lifts the
    // price from 10 to 80.
    f.mAttrGateMainLV->OnSuccessUpgrade();
    f.mAttrGateMainLV->OnSuccessUpgrade();
    EXPECT_DOUBLE_EQ(f.GateUnitPrice(), 80);

    for (int i = 0; i < 9; ++i) f.mAttrGateCheckTimeLV->OnSuccessUpgrade();
    // Seven more on top of the two above make nine, which puts the main level at 10.
    for (int i = 0; i < 7; ++i) f.mAttrGateMainLV->OnSuccessUpgrade();
    EXPECT_FLOAT_EQ(f.GateCheckTime(), 2.0f);
    EXPECT_EQ(f.GateMaxVistorNum(), 80);

    Factory(2).OnSuccessUnlocked();
    EXPECT_DOUBLE_EQ(Factory(2).GateUnitPrice(), 16384.0 * 10 * 2);
}

// A rebuild puts the floors back to the state of a fresh factory and multiplies their prices and
// costs by 1e30. The rebuild price grows by the same factor as the income, so the next one takes
// as long to earn.
TEST_F(FactoryMgrTest, AFactoryLevelResetsTheFloorsAndMultipliesTheirPrices) {
    FactoryInfo& f = Factory(1);
    FillFactory(f);
    // This reference is used again after the rebuild, so the test relies on floors being reset in
    // place and not replaced by new objects.
    FloorInfo& third = *f.FloorByNum(3);
    // A show pays 5 × level + 5: 55 at level 10, 10 at level 1.
    const double showAtLevelOne = f.FloorByNum(1)->UnitPrice() * 10 / 55;
    double costBefore = third.UnlockCost();
    const double rebuild = f.UpgradeCost();
    // Seven coins above the price: the 7 left over shows that exactly the price was taken.
    SetCoins(rebuild + 7);

    gs::test::MsgRecorder msgs({SendType::FactoryUpgrade});
    EXPECT_TRUE(f.TryUpgradeFactory());
    EXPECT_EQ(f.Level(), 1);
    EXPECT_DOUBLE_EQ(Coins(), 7);
    EXPECT_EQ(msgs.Count(SendType::FactoryUpgrade), 1);
    EXPECT_EQ(f.UnlockedFloorNum(), 1);
    EXPECT_EQ(f.FloorByNum(1)->Level(), 1);
    EXPECT_EQ(third.Level(), 0);
    EXPECT_EQ(third.State(), FloorState::Lock);
    EXPECT_EQ(third.PrestigeLv(), 0);
    EXPECT_DOUBLE_EQ(f.FloorByNum(1)->UnitPrice(), showAtLevelOne * 1e30);
    EXPECT_DOUBLE_EQ(third.UnlockCost(), costBefore * 1e30);
    EXPECT_DOUBLE_EQ(f.UpgradeCost(), rebuild * 1e30) << "the next rebuild asks the same time";
}

// The price is a number of seconds from the table times the income of the factory with its floors
// at level 10, whatever their real level is. Here that income is 55 × 21845 / 20 = 60073.75 coins
// a second, and a fresh factory already reports it.
TEST_F(FactoryMgrTest, TheRebuildCostsTheTablesSecondsOfAFullFactorysIncome) {
    // Floors 1 … 8 of world 1 have ids 1 … 8: their level-10 shows add up to
    // 55 × (1 + 4 + … + 4^7) = 55 × 21845 coins every 20 s.
    const double full = 55.0 * 21845 / 20;
    FactoryInfo& first = Factory(1);
    EXPECT_DOUBLE_EQ(first.FullFloorsIncomePerSec(), full);
    EXPECT_DOUBLE_EQ(first.UpgradeCost(), first.mRefFactory->RebuildSeconds * full);
    // World 2's ids start 13 further on.
    EXPECT_DOUBLE_EQ(Factory(2).FullFloorsIncomePerSec(), full * std::pow(4.0, 13));
    // What the player bought on top does not move the price.
    FillFactory(first);
    const double before = first.UpgradeCost();
    // The prestige doubles floor 8's price and sends it back to level 1. Neither may show in the
    // rebuild price, which looks at the table's levels and not at the player's.
    first.FloorByNum(8)->OnSuccessPrestigeUpgrade();
    EXPECT_DOUBLE_EQ(first.UpgradeCost(), before);
}

// Each refusal is set up with the other conditions met: ample coins where a floor is too low or
// the level is at its limit, full floors where coins are missing. World 5's floors are dearer, so
// it reaches the limit of a balance one level before world 1.
TEST_F(FactoryMgrTest, ARebuildNeedsEveryFloorAtTenItsPriceAndALevelLeft) {
    struct Case {
        const char* what;
        int world;
        int level;
        bool full;
        double coinsShort;  // below the price by this much (negative: above it)
        CheckStatus expected;
    };
    const Case cases[] = {
        {"a floor below level 10", 1, 0, false, -1, CheckStatus::Fail_InvalidCondition},
        {"one coin short", 1, 0, true, 1, CheckStatus::Fail_CoinNotEnough},
        {"the price held", 1, 0, true, 0, CheckStatus::Success},
        {"the last level", 1, 10, true, -1, CheckStatus::Fail_MAX},
        // World 1's top floor at level 10 would cost 2.2e307 at the next level: more than a
        // balance holds.
        {"world 1, ninth level", 1, 9, true, -1, CheckStatus::Fail_MAX},
        {"world 1, eighth level", 1, 8, true, 0, CheckStatus::Success},
        {"world 5, eighth level", 5, 8, true, -1, CheckStatus::Fail_MAX},
        {"world 5, seventh level", 5, 7, true, 0, CheckStatus::Success},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FactoryInfo& f = Factory(c.world);
        // The cases share one economy without a restart. The level is set first, then the floors
        // are reset, so nothing an earlier case built carries over and the price below belongs to
        // this level.
        f.mKeyLV.SetVal(c.level);
        for (auto& [num, floor] : f.mFloorDic) floor->ResetForFactoryLevel();
        if (c.full) FillFactory(f);
        SetCoins(std::max(0.0, f.UpgradeCost() - c.coinsShort));
        // Doubling replaces "price plus one coin". At factory level 8 or 9 the price is so large
        // that adding 1 to the double would change nothing.
        if (c.coinsShort < 0) SetCoins(f.UpgradeCost() * 2);
        EXPECT_EQ(f.CheckUpgradeFactory().mCheckStatus, c.expected);
        EXPECT_EQ(f.CanUpgradeFactory(), c.expected == CheckStatus::Success);
    }
}

// The recorder is created after SetCoins, so no message from preparing the balance can reach it
// and an empty list means the refusal itself sent nothing.
TEST_F(FactoryMgrTest, ARefusedRebuildChangesNothing) {
    FactoryInfo& f = Factory(1);
    FillFactory(f);
    const double price = f.UpgradeCost();
    SetCoins(price * 0.99);
    gs::test::MsgRecorder msgs({SendType::FactoryUpgrade, SendType::CoinChange});
    EXPECT_FALSE(f.TryUpgradeFactory());
    EXPECT_EQ(f.Level(), 0);
    EXPECT_DOUBLE_EQ(Coins(), price * 0.99);
    EXPECT_TRUE(msgs.Received().empty());
    for (auto& [num, floor] : f.mFloorDic) EXPECT_EQ(floor->Level(), 10) << "floor " << num;
}

// Parked coins belong to the factory until CollectCoin moves them into the balance and empties the
// store.
TEST_F(FactoryMgrTest, ParkedCoinsAreCollectedIntoTheBalance) {
    FactoryInfo& f = Factory(1);
    SetCoins(5);
    f.AddCoin(20);
    f.AddOfflineCoins(100);  // a tenth of the income for each second
    // The factor has to be 0.1f. It lies about 1.5e-9 above 0.1, which over 100 seconds adds
    // 1.5e-7 for each coin per second of income, more than the 1e-9 allowed below.
    double parked = 20 + f.IncomePerSec() * 100 * 0.1f;
    EXPECT_NEAR(f.mKeyCoin.Val(), parked, 1e-9);
    f.CollectCoin();
    EXPECT_NEAR(Coins(), 5 + parked, 1e-9);
    EXPECT_DOUBLE_EQ(f.mKeyCoin.Val(), 0);
}

// UnlockAll writes level 10 for closed floors but leaves their state alone. The state is worked
// out from the stored level at load, so they count as open after Reload.
TEST_F(FactoryMgrTest, UnlockAllLevelsEveryClosedFloor) {
    gs::test::MsgRecorder msgs({SendType::UnlockAllView});
    Factories().UnlockAll();
    FactoryInfo& f = Factory(1);
    EXPECT_EQ(f.mKeyLayoutLevel.Val(), 8);
    EXPECT_EQ(f.FloorByNum(1)->Level(), 1) << "already open floors are left alone";
    EXPECT_EQ(f.FloorByNum(8)->Level(), 10);
    EXPECT_EQ(f.FloorByNum(8)->State(), FloorState::Lock) << "open only from the next start";
    EXPECT_EQ(msgs.Count(SendType::UnlockAllView), 1);
    Reload();
    EXPECT_EQ(Factory(1).UnlockedFloorNum(), 8);
}

// Changes each kind of saved progress once. Just the layout (1200) and the income level (40) are
// paid for; the gate upgrade and world 2 are applied directly, and the 7 parked coins stay outside
// the balance.
TEST_F(FactoryMgrTest, ProgressSurvivesARestart) {
    SetCoins(1e9);
    Step(1);
    Factory(1).UpLayout();
    Factory(1).UpIncome();
    Factory(1).mAttrGateMainLV->OnSuccessUpgrade();
    Factory(1).AddCoin(7);
    Factory(2).OnSuccessUnlocked();
    Factories().NextFactor(true);
    Reload();
    FactoryInfo& f = Factory(1);
    EXPECT_EQ(Factories().CurFactoryID(), 2);
    EXPECT_EQ(f.mKeyLayoutLevel.Val(), 2);
    EXPECT_EQ(f.mRefLayout->LayoutID, 12);
    EXPECT_EQ(f.mKeyIncomeLV.Val(), 2);
    EXPECT_EQ(f.mAttrGateMainLV->Level(), 2);
    EXPECT_DOUBLE_EQ(f.mKeyCoin.Val(), 7);
    EXPECT_EQ(f.UnlockedFloorNum(), 2);
    EXPECT_DOUBLE_EQ(Coins(), 1e9 - 1200 - 40);
}

// The gate's pad: instalments of a tenth of the price while the player stands on it.
class GateAttrTest : public FactoryMgrTest {
protected:
    // Looked up on each call, so it also gives the current attribute after a Reload.
    SpendCoinAttr& Gate() { return *Factory(1).mAttrGateMainLV; }
    /// One physics step on the pad; 0.25 s is past the 0.2 s instalment step every time.
    bool StandOnPad(float dt = 0.25f) {
        // Time has to move before the attempt, since an instalment is due only when more than 0.2
        // s have passed. True comes back from the step that completes the price.
        Step(dt);
        return Gate().TrySpendCoin();
    }
};

// 150 / 10 gives 15 per step, so nine steps leave 135 paid. The tenth completes the price, raises
// the level and sets the paid sum back to 0, and it sends its SpendCoin message like the others.
TEST_F(GateAttrTest, APriceIsPaidInTenInstalmentsAndTheTenthUpgrades) {
    gs::test::MsgRecorder msgs({SendType::SpendCoin});
    SetCoins(1000);
    EXPECT_DOUBLE_EQ(Gate().UpCost(), 150);
    engine::LogCapture log;
    for (int i = 1; i <= 9; ++i) EXPECT_FALSE(StandOnPad()) << i;
    EXPECT_DOUBLE_EQ(Gate().SpentCoin(), 135);
    EXPECT_TRUE(StandOnPad());
    EXPECT_EQ(Gate().Level(), 2);
    EXPECT_DOUBLE_EQ(Gate().SpentCoin(), 0);
    EXPECT_DOUBLE_EQ(Coins(), 850);
    EXPECT_TRUE(log.Contains("TryUpgrade Success Fac_GATE_MAIN_LV_1"));
    ASSERT_EQ(msgs.Count(SendType::SpendCoin), 10);
    EXPECT_DOUBLE_EQ(MsgArg<double>(msgs.Received()[0].second, 0), 15);
}

// The wait must be longer than 0.2 s, not equal to it. Two steps of 0.1 s or four of 0.05 s just
// reach 0.2 and pay nothing; the next step does. The three cases pay 45 in total, below the price
// of 150, so the instalment stays at 15.
TEST_F(GateAttrTest, InstalmentsWaitForMoreThanTheStep) {
    SetCoins(1000);
    struct Case {
        float dt;
        int framesPerInstalment;
    } cases[] = {{0.1f, 3}, {0.05f, 5}, {0.3f, 1}};
    for (const Case& c : cases) {
        double before = Gate().SpentCoin();
        for (int i = 1; i < c.framesPerInstalment; ++i) StandOnPad(c.dt);
        EXPECT_DOUBLE_EQ(Gate().SpentCoin(), before) << c.dt;
        StandOnPad(c.dt);
        EXPECT_DOUBLE_EQ(Gate().SpentCoin(), before + 15) << c.dt;
    }
}

// 70 coins give four instalments of 15 and a last one of the remaining 10. The other three steps
// find nothing to take, so they send no message either.
TEST_F(GateAttrTest, AnEmptyBalancePaysNothingAndSendsNothing) {
    gs::test::MsgRecorder msgs({SendType::SpendCoin});
    SetCoins(70);
    for (int i = 0; i < 8; ++i) StandOnPad();
    EXPECT_DOUBLE_EQ(Gate().SpentCoin(), 70);
    EXPECT_DOUBLE_EQ(Coins(), 0) << "never below zero";
    EXPECT_EQ(msgs.Count(SendType::SpendCoin), 5) << "four of 15 and one of 10";
    EXPECT_EQ(Gate().CanUpgrade().mCheckStatus, CheckStatus::Fail_CoinNotEnough);
}

TEST_F(GateAttrTest, TheLastLevelTakesNothing) {
    for (int i = 0; i < 9; ++i) Gate().OnSuccessUpgrade();
    SetCoins(1e6);
    EXPECT_TRUE(Gate().IsMaxLevel());
    EXPECT_FALSE(StandOnPad());
    EXPECT_DOUBLE_EQ(Coins(), 1e6);
    EXPECT_EQ(Gate().CanUpgrade().mCheckStatus, CheckStatus::Fail_MAX);
}

// The pad keeps the paid amount in coins, not as a share of the price. Each open floor makes the
// price four times as high: 150, 600, 2400. The 300 paid at 600 are still 300 at 2400, and at 150
// they cover the price twice.
TEST_F(GateAttrTest, PaidCoinsStayCreditedWhenThePriceMoves) {
    SetCoins(1e6);
    OpenFloorsUpTo(2);
    EXPECT_DOUBLE_EQ(Gate().UpCost(), 600);
    for (int i = 0; i < 5; ++i) StandOnPad();
    EXPECT_DOUBLE_EQ(Gate().SpentCoin(), 300);
    OpenFloorsUpTo(3);  // the price quadruples
    EXPECT_DOUBLE_EQ(Gate().UpCost(), 2400);
    EXPECT_DOUBLE_EQ(Gate().SpentCoin(), 300);

    Factory(1).UpgradeSuccess();  // one floor again: the price falls below what was paid
    EXPECT_DOUBLE_EQ(Gate().UpCost(), 150);
    // Read after the rebuild, so the difference below is the refund alone: 300 paid minus 150 due.
    double coins = Coins();
    EXPECT_TRUE(StandOnPad());
    EXPECT_DOUBLE_EQ(Coins(), coins + 150) << "the excess comes back";
    EXPECT_EQ(Gate().Level(), 2);
}

// Ten steps buy level 2 for 150 and the other three pay 30 each towards level 3, which makes 90.
// The paid sum is stored as text, unlike the level.
TEST_F(GateAttrTest, LevelAndPaidCoinsSurviveARestart) {
    SetCoins(1000);
    for (int i = 0; i < 13; ++i) StandOnPad();
    Reload();
    EXPECT_EQ(Gate().Level(), 2);
    EXPECT_DOUBLE_EQ(Gate().SpentCoin(), 90);
    EXPECT_EQ(LocalSave::GetString("Fac_SPEND_GATE_MAIN_LV_1", ""), "90");
}

}  // namespace
