/*
 * Drives DataMgr through balances, time away, game status, boost, touch speed and flying rewards
 * on the fixture's fresh economy. Two clocks are moved by hand and independently: Step sets the
 * frame time that LogicUpdate and UpdateFlyTime use, while WallClock sets the device time that
 * OnPause stores and compares. A Step does nothing to the manager until one of those updates is
 * called. Reload stands for a restart: it replaces the manager and its models but keeps the
 * preference store, so listeners must be added again afterwards.
 */
#include "EconomyTestFixture.h"
#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "engine/store/PlayerPrefs.h"
#include "framework/core/LocalSave.h"
#include "framework/core/Util.h"
#include "framework/ui/WindowMgr.h"
#include "game/economy/DataMgr.h"
#include "game/economy/FactoryMgr.h"

#include "framework/ui/WindowMgr.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using Vornex::Mgrs::GameStatus;
using Vornex::Mgrs::SubGameStatus;

class DataMgrTest : public gs::test::EconomyFixture {};

TEST_F(DataMgrTest, BalancesAnnounceTheirChangesAndSurviveARestart) {
    gs::test::MsgRecorder msgs({SendType::CoinChange, SendType::DiamondChange});
    Data().AddCoin(150);
    Data().AddCoin(-50);
    Data().AddDiamond(7);
    // One message per call, whether coins are added or taken.
    EXPECT_EQ(msgs.Count(SendType::CoinChange), 2);
    EXPECT_EQ(msgs.Count(SendType::DiamondChange), 1);
    Data().AddCoin(-500);
    EXPECT_DOUBLE_EQ(Data().KeyCoinProp->Val(), -400) << "the manager never refuses";
    Data().AddCoin(1e96);  // far beyond any integer range

    // No save is asked for: the changes must already be in the store when the models are rebuilt
    // from it.
    Reload();
    // At this size neighbouring doubles are far more than 400 apart, so the subtraction leaves
    // 1e96 and the stored text is plain 1E+96.
    EXPECT_DOUBLE_EQ(Data().KeyCoinProp->Val(), 1e96 - 400);
    EXPECT_DOUBLE_EQ(Data().KeyDiamondProp->Val(), 7);
    EXPECT_EQ(LocalSave::GetString("Coin", ""), "1E+96");
}

TEST_F(DataMgrTest, StoredValuesOutsideTheirRangeLoadAsTheirDefaultWithOneWarning) {
    struct Case {
        const char* key;
        const char* stored;
    } cases[] = {
        {"Coin", "NaN"},
        {"Coin", "Infinity"},
        {"Diamond", "-Infinity"},
        {"Coin", "-1E+15"},
        {"Diamond", "-500"},
        {"Coin", "1E+300"},
        {"PlaySeconds", "-1E+300"},
        {"PlaySeconds", "NaN"},
        {"PlaySeconds", "1E+16"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.stored);
        // Empties the store so that the case's key is the only one set; the other two values then
        // load as 0 without a warning.
        LocalSave::DeleteAll();
        // Must come before Reload, because the stored text is read when the new manager is set up.
        LocalSave::SetString(c.key, c.stored);
        engine::LogCapture log;
        Reload();
        EXPECT_EQ(Data().KeyCoinProp->Val(), 0);
        EXPECT_EQ(Data().KeyDiamondProp->Val(), 0);
        EXPECT_EQ(Data().KeyPlaySeconds->Val(), 0);
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
        EXPECT_TRUE(log.Contains(std::string("KeyDoubleCfgProp key ") + c.key + ": stored value " +
                                 c.stored + " is outside"));
        EXPECT_EQ(LocalSave::GetString(c.key, ""), c.stored) << "left alone until it changes";
        // A NaN balance would pass this check for any price.
        EXPECT_FALSE(Data().KeyCoinProp->Val() >= 40);
    }
    // The ends of the ranges still load, and text that is no number keeps its silent 0.
    LocalSave::SetString("Coin", "1E+299");
    LocalSave::SetString("Diamond", "0");
    // Also replaces the 1E+16 the last case left under this key, which would log a warning again.
    LocalSave::SetString("PlaySeconds", "abc");
    engine::LogCapture log;
    Reload();
    EXPECT_EQ(Data().KeyCoinProp->Val(), 1e299);
    EXPECT_EQ(Data().KeyPlaySeconds->Val(), 0);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(DataMgrTest, TheBalancesNeverHoldAnAmountTheSaveCannotKeep) {
    Data().AddCoin(1e299);
    Data().AddCoin(1e299);  // would be 2E+299, beyond what a save may hold
    EXPECT_EQ(Data().KeyCoinProp->Val(), 1e299);
    // This amount alone is above the cap and already brings the balance down to 1E+299. Adding two
    // of them uncapped would pass the largest double, about 1.8E+308.
    Data().AddDiamond(1e308);
    Data().AddDiamond(1e308);  // infinity without the cap
    EXPECT_EQ(Data().KeyDiamondProp->Val(), 1e299);
    Reload();
    EXPECT_EQ(Data().KeyCoinProp->Val(), 1e299) << "the saturated balance loads as it was";
    EXPECT_EQ(Data().KeyDiamondProp->Val(), 1e299);
}

TEST_F(DataMgrTest, AnAmountThatIsNotANumberIsABrokenContractAndChangesNothing) {
    Data().AddCoin(40);
    for (double bad : {std::nan(""), std::numeric_limits<double>::infinity(),
                       -std::numeric_limits<double>::infinity()}) {
        // In a debug build the call runs in a child process that must die with this text, so the
        // balance here is untouched. With NDEBUG the call simply runs in this process, which is
        // why the checks that nothing changed are compiled for that build alone.
        EXPECT_DEBUG_DEATH(Data().AddCoin(bad), "not a finite amount");
        EXPECT_DEBUG_DEATH(Data().AddDiamond(bad), "not a finite amount");
    }
#ifdef NDEBUG
    EXPECT_EQ(Data().KeyCoinProp->Val(), 40);
    EXPECT_EQ(Data().KeyDiamondProp->Val(), 0);
    EXPECT_EQ(LocalSave::GetString("Coin", ""), "40");
#endif
}

TEST_F(DataMgrTest, SubStatusesMapToStatuses) {
    // The numbers are single bits. 4 and 16 both count as Running and 64 and 128 both as End,
    // while 0 and 8 have no status of their own and fall back to Idle.
    struct Case {
        int sub;
        GameStatus status;
    } cases[] = {{1, GameStatus::Idle},     {2, GameStatus::Ready},  {4, GameStatus::Running},
                 {16, GameStatus::Running}, {32, GameStatus::Pause}, {64, GameStatus::End},
                 {128, GameStatus::End},    {0, GameStatus::Idle},   {8, GameStatus::Idle}};
    for (const Case& c : cases)
        EXPECT_EQ(Vornex::Mgrs::ToGameStatus(static_cast<SubGameStatus>(c.sub)), c.status) << c.sub;
}

TEST_F(DataMgrTest, ReadyRunsThroughReadyToRunningAndPopReturnsToTheOneBelow) {
    EXPECT_EQ(Data().Status(), GameStatus::Idle);
    EXPECT_EQ(Data().SubStatus(), SubGameStatus::Idle);
    std::vector<Vornex::Mgrs::GameStatusData> seen;
    // Added before Ready, because both changes are announced during that one call.
    Data().ActGameStatusChange.AddPermanent(
        [&](Vornex::Mgrs::GameStatusData d) { seen.push_back(d); });
    engine::LogCapture log;
    Data().Ready();
    // A single Ready makes two changes, Idle to Ready and Ready to Running; the size is asserted
    // before the entries are indexed.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].OldStatus, GameStatus::Idle);
    EXPECT_EQ(seen[0].NewSubStatus, SubGameStatus::Ready);
    EXPECT_EQ(seen[1].OldStatus, GameStatus::Ready);
    EXPECT_EQ(seen[1].NewStatus, GameStatus::Running);
    // The line names the status change first and the sub-status change after it.
    EXPECT_TRUE(log.Contains("DataMgr ChangeStatus Ready=>Running Ready=>Running"));
    EXPECT_EQ(Data().Status(), GameStatus::Running);

    Data().PopStatus();  // Running popped: Ready becomes current again
    EXPECT_EQ(Data().SubStatus(), SubGameStatus::Ready);
    EXPECT_EQ(Data().Status(), GameStatus::Ready);
}

TEST_F(DataMgrTest, PlayTimeStepsOnlyPastTenSeconds) {
    struct Case {
        const char* what;
        int frames;
        float dt;
        // Play time grows in steps of 10 once the pending time is above 10, not at it. With 1 s
        // frames the pending time reaches 11 on frame 11, a step leaves 1, and the same happens on
        // frame 21. Four more frames bring it to 5, so 25 s give 20 played.
        double played;
    } cases[] = {
        {"exactly 10 s does not step yet", 10, 1.0f, 0},
        {"25 s: two steps, 5 s pending", 25, 1.0f, 20},
        {"one long frame takes one step only", 1, 35.0f, 10},
    };
    for (const Case& c : cases) {
        // Reload discards the pending seconds of the previous case. The counter itself comes back
        // from the store, so it is set to 0 separately.
        Reload();
        Data().KeyPlaySeconds->SetVal(0);
        for (int i = 0; i < c.frames; ++i) {
            Step(c.dt);
            Data().LogicUpdate();
        }
        EXPECT_DOUBLE_EQ(Data().KeyPlaySeconds->Val(), c.played) << c.what;
    }
}

TEST_F(DataMgrTest, PauseBeforeInitIsOnlyLogged) {
    Reload();
    // A second manager that never gets its Init call, unlike the one Reload has just made.
    DataMgr* fresh = engine::GameObject::Create("Other")->AddComponent<DataMgr>();
    engine::LogCapture log;
    fresh->OnPause(true);
    EXPECT_TRUE(log.Contains("OnPause True not inited"));
    // A manager without Init must not store a leave time.
    EXPECT_FALSE(LocalSave::HasKey("LastTime"));
}

TEST_F(DataMgrTest, TimeAwayIsMeasuredFromTheLastPause) {
    struct Case {
        const char* what;
        double away;
        int64_t reported;
    } cases[] = {
        {"30 s away", 30, 30},
        {"ten hours away (capped only by the earnings rule)", 36000, 36000},
        {"clock set back an hour: no time away", -3600, 0},
    };
    for (const Case& c : cases) {
        engine::WallClock::Set(kClockStart);
        Reload();
        std::vector<int64_t> reports;
        // Listens on the manager that is about to be replaced. The single report expected below
        // shows that pausing reports nothing by itself.
        Data().OnOfflineSeconds.AddPermanent([&](int64_t s) { reports.push_back(s); });
        Data().OnPause(true);
        int64_t left = Data().KeyLastTimes->Val();
        Reload();  // the game was killed while away
        Data().OnOfflineSeconds.AddPermanent([&](int64_t s) { reports.push_back(s); });
        engine::WallClock::Advance(0);
        // The offset shifts the device clock by the whole absence, backwards in the third case,
        // and is removed again after the resume.
        engine::WallClock::SetOffset(c.away);
        Data().OnPause(false);
        engine::WallClock::SetOffset(0);
        ASSERT_EQ(reports.size(), 1u) << c.what;
        EXPECT_EQ(reports[0], c.reported) << c.what;
        // The resume time is stored as the clock shows it. With the clock set back an hour that is
        // 3600 s before the leave time, although the reported absence is 0.
        EXPECT_EQ(Data().KeyLastTimes->Val(), left + static_cast<int64_t>(c.away))
            << c.what << ": the resume time is stored";
    }
}

// A killed session neither pauses nor quits: the leave time its play-time steps stored is the
// last word, so its own play is not credited again as time away at the next start.
TEST_F(DataMgrTest, AKilledSessionIsAwayOnlySinceItsLastPlayTimeStep) {
    engine::WallClock::Set(kClockStart);
    const int64_t start = Util::CurrentSeconds();
    // Written before Reload so that the new manager starts with a last session that ended 500 s
    // ago.
    LocalSave::SetLong("LastTime", start - 500);  // the last quit
    Reload();
    std::vector<int64_t> reports;
    Data().OnOfflineSeconds.AddPermanent([&](int64_t s) { reports.push_back(s); });
    // 25 s of frames would be enough for play-time steps, but before the first resume they must
    // leave the stored time alone.
    for (int i = 0; i < 5; ++i) {  // the intro: no step may touch the last session's time yet
        Step(5.0f);
        Data().LogicUpdate();
    }
    EXPECT_EQ(LocalSave::GetLong("LastTime", 0), start - 500);
    // Step does not move the wall clock, so the 25 s of intro are added here. The report is then
    // 500 + 25 = 525.
    engine::WallClock::Advance(25);
    Data().OnPause(false);
    Data().Ready();
    ASSERT_EQ(reports, (std::vector<int64_t>{525}));
    // Both clocks advance together: the frame time triggers the steps and the wall clock supplies
    // the time they store.
    for (int i = 0; i < 110; ++i) {  // 110 s of play, then the process is killed
        engine::WallClock::Advance(1);
        Step(1.0f);
        Data().LogicUpdate();
    }
    const int64_t killedAt = start + 25 + 110;
    // The stored time may trail the kill by up to one ten-second step.
    EXPECT_GE(LocalSave::GetLong("LastTime", 0), killedAt - 10) << "stored by the last step";

    engine::WallClock::Advance(600);  // restarted ten minutes later
    Reload();
    // Removes the 525 reported by the first session.
    reports.clear();
    Data().OnOfflineSeconds.AddPermanent([&](int64_t s) { reports.push_back(s); });
    Data().OnPause(false);
    ASSERT_EQ(reports.size(), 1u);
    // The gap is the 600 s of absence plus the at most 10 s of play since the last step.
    EXPECT_GE(reports[0], 600);
    EXPECT_LE(reports[0], 610) << "not 110 s of play on top";
}

// A device clock outside 2000 to 9999 is unknown: leaving or returning by it credits no time
// away, and the next return measured by a sound clock does not count the unknown stretch.
TEST_F(DataMgrTest, AClockOutsideTheTrustedYearsCreditsNoTimeAway) {
    struct Case {
        const char* what;
        // One of the two times is sound and the other is not. The cases sit close to the limits:
        // 946684799 is the last second of 1999 and 253402300800 the first of year 10000, both in
        // UTC.
        double leave, back;
    } cases[] = {
        {"back before year 1", kClockStart, -62135596801.0},
        {"back at 2^63 seconds", kClockStart, 9.2233720368547e18},
        {"back in 1999", kClockStart, 946684799.0},
        {"back in 10000", kClockStart, 253402300800.0},
        {"left with the clock at -1e19", -1e19, kClockStart + 60},
        {"left in year 30000", 9.4e11, kClockStart + 60},
    };
    for (const Case& c : cases) {
        // The same manager serves all the cases, so the listener is held by a subscription that
        // lasts for one pass, like the list it writes to.
        std::vector<int64_t> reports;
        engine::Subscription listening =
            Data().OnOfflineSeconds.Add([&](int64_t s) { reports.push_back(s); });
        engine::WallClock::Set(c.leave);
        Data().OnPause(true);
        engine::WallClock::Set(c.back);
        Data().OnPause(false);
        // A second absence with both ends sound, from 120 to 180, gives the 60 expected below. The
        // first pair must add no entry at all, not even a 0.
        engine::WallClock::Set(kClockStart + 120);
        Data().OnPause(true);
        engine::WallClock::Set(kClockStart + 180);
        Data().OnPause(false);
        EXPECT_EQ(reports, std::vector<int64_t>{60}) << c.what << ": only the sound stretch counts";
    }
}

TEST_F(DataMgrTest, TimeAwayEarnsATenthOfTheIncomeForAtMostFiveMinutes) {
    const double income = FactoryMgr::Instance().IncomeBasePerSec();
    ASSERT_GT(income, 0);
    struct Case {
        double away;
        // The credit expressed in seconds of income: a tenth of the absence, which is capped at
        // 300 s. So 61 s give 6.1 with no rounding to minutes, 36000 s give 300 / 10 = 30, and a
        // clock set back gives 0.
        double incomeSeconds;
    } cases[] = {{30, 3}, {60, 6}, {61, 6.1}, {36000, 30}, {-600, 0}};
    for (const Case& c : cases) {
        // Starting from 0 makes the balance equal to the credit.
        Data().KeyCoinProp->SetVal(0);
        Data().OnPause(true);
        engine::WallClock::Advance(c.away > 0 ? c.away : 0);
        if (c.away < 0) engine::WallClock::Set(kClockStart + c.away);
        Data().OnPause(false);
        EXPECT_NEAR(Data().KeyCoinProp->Val(), income * c.incomeSeconds, 1e-9) << c.away;
        // Takes the clock back so that the next case leaves from the same second.
        engine::WallClock::Set(kClockStart);
    }
}

TEST_F(DataMgrTest, FirstStartHasNoTimeAway) {
    int reports = 0;
    Data().OnOfflineSeconds.AddPermanent([&](int64_t) { ++reports; });
    // With no stored leave time there is nothing to measure from, so not even a 0 is reported.
    Data().OnPause(false);
    EXPECT_EQ(reports, 0);
    EXPECT_EQ(Data().KeyLastTimes->Val(), 0) << "nothing stored until the first pause";
    Data().OnPause(true);
    EXPECT_GT(Data().KeyLastTimes->Val(), 0);
}

TEST_F(DataMgrTest, BoostRunsItsLengthAndRestartsWhenOpenedAgain) {
    gs::test::MsgRecorder msgs({SendType::SpeedBoostOpen});
    EXPECT_FLOAT_EQ(Data().mRealMaxBoostTime(), 30);
    EXPECT_FLOAT_EQ(Data().GetBoostSpeedMul(), 1);
    Data().OpenBoost();
    EXPECT_TRUE(Data().BoostOpen());
    EXPECT_FLOAT_EQ(Data().GetBoostSpeedMul(), 2);
    for (int i = 0; i < 20; ++i) {
        Step(1);
        Data().LogicUpdate();
    }
    // GetBoostTime gives what is left: 30 - 20 = 10.
    EXPECT_FLOAT_EQ(Data().GetBoostTime(), 10);
    Data().OpenBoost();  // restarts from zero, no stacking
    // The old boost had 10 s left, so still being open after 29 more proves the restart. The
    // thirtieth second closes it.
    for (int i = 0; i < 29; ++i) {
        Step(1);
        Data().LogicUpdate();
    }
    EXPECT_TRUE(Data().BoostOpen());
    Step(1);
    Data().LogicUpdate();
    EXPECT_FALSE(Data().BoostOpen());
    // Two openings and one closing, and the payload tells them apart: the second OpenBoost sends a
    // message although the boost was already running.
    ASSERT_EQ(msgs.Received().size(), 3u);
    EXPECT_TRUE(MsgArg<bool>(msgs.Received()[0].second, 0));
    EXPECT_FALSE(MsgArg<bool>(msgs.Received()[2].second, 0));
}

TEST_F(DataMgrTest, TapsDriveTheTouchSpeedWithinItsBounds) {
    for (int i = 0; i < 60; ++i) {
        Step(1.0f / 60);
        Data().LogicUpdate();
    }
    EXPECT_FLOAT_EQ(Data().TouchSpeed(), 1) << "without taps it rests";
    // Ten seconds at 60 frames per second with a tap on every tenth frame, which is six taps a
    // second.
    for (int i = 0; i < 600; ++i) {
        if (i % 10 == 0) Data().AddTouchAcc();
        Step(1.0f / 60);
        Data().LogicUpdate();
    }
    EXPECT_FLOAT_EQ(Data().TouchSpeed(), 2) << "rapid taps reach the top";
    // Two seconds without taps are enough to bring both the speed and the acceleration back to
    // rest.
    for (int i = 0; i < 120; ++i) {
        Step(1.0f / 60);
        Data().LogicUpdate();
    }
    EXPECT_FLOAT_EQ(Data().TouchSpeed(), 1);
    EXPECT_FLOAT_EQ(Data().TouchAcc(), DataMgr::Touch_DefaultAcc);
}

TEST_F(DataMgrTest, TheTouchZoomCountsOnlyWindowsBesidesThePermanentOnes) {
    // A reference to the window manager's own list. Names are put in directly, with no window
    // opened, and the list is emptied at the end because it outlives the manager under test.
    auto& open = Vornex::UI::WindowMgr::Instance().openList;
    const std::vector<std::string> permanent = {"VirtualJoystickWindow", "FlyWrapperWindow",
                                                "MainWindow"};
    struct Case {
        std::vector<std::string> extra;
        bool zooms;
    } cases[] = {{{}, true}, {{"SettingWindow"}, false}, {{"MsgTipWindow", "ShopWindow"}, false}};
    for (const Case& c : cases) {
        open = permanent;
        open.insert(open.end(), c.extra.begin(), c.extra.end());
        for (int i = 0; i < 60; ++i) {
            if (i % 10 == 0) Data().AddTouchAcc();
            Step(1.0f / 60);
            Data().LogicUpdate();
        }
        // With an extra window open the same tapping must leave the speed at rest.
        EXPECT_EQ(Data().TouchSpeed() > 1, c.zooms) << c.extra.size();
        open = permanent;
        // Two seconds without taps let the speed settle, so the next case does not begin with the
        // zoom of this one.
        for (int i = 0; i < 120; ++i) {
            Step(1.0f / 60);
            Data().LogicUpdate();
        }
    }
    open.clear();
}

TEST_F(DataMgrTest, FlyingRewardsComeEvery120SecondsWhileNoneIsShown) {
    gs::test::MsgRecorder msgs({SendType::ShowFlyReward});
    // UpdateFlyTime is called directly, without LogicUpdate. 119 s stay silent and the 120th
    // brings the reward.
    for (int i = 0; i < 119; ++i) {
        Step(1);
        Data().UpdateFlyTime();
    }
    EXPECT_EQ(msgs.Count(SendType::ShowFlyReward), 0);
    Step(1);
    Data().UpdateFlyTime();
    EXPECT_EQ(msgs.Count(SendType::ShowFlyReward), 1);
    EXPECT_TRUE(Data().IsShowFly());
    // A timer that kept running would have sent two more rewards in 300 s.
    for (int i = 0; i < 300; ++i) {
        Step(1);
        Data().UpdateFlyTime();
    }
    EXPECT_EQ(msgs.Count(SendType::ShowFlyReward), 1) << "the timer waits while one is shown";
    // Clearing the flag lets the timer run again, and another 120 s bring the second reward.
    Data().SetIsShowFly(false);
    for (int i = 0; i < 120; ++i) {
        Step(1);
        Data().UpdateFlyTime();
    }
    EXPECT_EQ(msgs.Count(SendType::ShowFlyReward), 2);
}

TEST_F(DataMgrTest, ClearDataEmptiesTheStoreButKeepsTheLoadedValues) {
    Data().AddCoin(42);
    Data().ClearData();
    EXPECT_FALSE(LocalSave::HasKey("Coin"));
    // Just the store is emptied; the loaded balance stays in memory.
    EXPECT_DOUBLE_EQ(Data().KeyCoinProp->Val(), 42);
    Data().AddDiamond(1);
    EXPECT_TRUE(LocalSave::HasKey("Diamond")) << "a change afterwards is written back";
    // A write stores the value that changed and not the others, so the 42 coins in memory do not
    // return to the store with the diamond.
    EXPECT_FALSE(LocalSave::HasKey("Coin"));
}

}  // namespace
