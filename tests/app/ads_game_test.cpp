/*
 * Runs the whole game without a window and checks what adverts do to it: rewards, analytics
 * events, the spacing of interstitials and the offers of the right column. Each test makes a fresh
 * save folder, boots a GameRun on it, steps frames until Launch reports it is ready, then acts
 * through the game's singletons and steps a few more frames before it looks at the result. The
 * singletons are used only after the boot, and the folder is declared before the run so that it
 * outlives it.
 */
#include "app/Game.h"
#include "app/Launch.h"
#include "engine/ads/AdNetwork.h"
#include "engine/ads/Analytics.h"
#include "engine/core/Log.h"
#include "engine/platform/App.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "framework/ui/BaseWindow.h"
#include "framework/ui/WindowMgr.h"
#include "game/ads/AdManager.h"
#include "game/data/TableEnums.h"
#include "game/economy/DataMgr.h"
#include "game/economy/FactoryMgr.h"
#include "game/economy/ShopMgr.h"
#include "game/economy/UpgradeMgr.h"
#include "game/economy/Wallet.h"
#include "game/windows/MsgTipWindow.h"
#include "game/windows/NewFloorWindow.h"
#include "game/windows/goals/AchievementWindow.h"
#include "game/windows/main/MainRightView.h"
#include "game/windows/main/MainWindow.h"
#include "game/windows/tips/TipGoldItemWindow.h"
#include "game/world/RewardAd.h"
#include "support/ScopedTempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

// The intro is off so that start-up does not wait for a timeline, and the fixed step makes frame
// counts mean time: at 0.05 s, 40 frames are 2 s.
LaunchOptions Headless(const gs::test::ScopedTempDir& saves, engine::AdMode ads) {
    LaunchOptions o;
    o.headless = true;
    o.intro = false;
    o.dt = 0.05;
    o.dataDir = saves.Path().string();
    o.ads = ads;
    return o;
}

void Frames(GameRun& run, int n) {
    for (int i = 0; i < n; ++i) run.app().RunFrame();
}

// Gives up after 100 frames, so a start that hangs fails the test instead of blocking it. The
// result is void because ASSERT_TRUE cannot be used in a function that returns a value.
void PlayUntilRunning(GameRun& run) {
    for (int i = 0; i < 100 && !(Launch::Instance() && Launch::Instance()->inited); ++i)
        run.app().RunFrame();
    ASSERT_TRUE(Launch::Instance() && Launch::Instance()->inited);
}

// One JSON object per line. A file that cannot be opened gives an empty list; a line that is not
// JSON throws and so fails the test.
std::vector<nlohmann::json> Events(const std::filesystem::path& file) {
    std::vector<nlohmann::json> events;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) events.push_back(nlohmann::json::parse(line));
    return events;
}

bool HasEvent(const std::vector<nlohmann::json>& events, const std::string& service,
              const std::string& name) {
    for (const auto& e : events)
        if (e["service"] == service && e["name"] == name) return true;
    return false;
}

TEST(AdvertsInTheGame, TheAnalyticsFileHoldsTheFreshStartAndTheFirstRewardMilestone) {
    gs::test::ScopedTempDir saves;
    int paid = 0;
    {
        // The inner block ends the game before the file is read; paid stands outside it because
        // the reward callback holds it by reference.
        GameRun run(Headless(saves, engine::AdMode::Instant));
        ASSERT_TRUE(run.booted());
        PlayUntilRunning(run);
        EXPECT_TRUE(Orbwell::AdManager::Instance()->IsInited()) << "started with the scene";
        ASSERT_TRUE(ShowRewardAD("fly", [&] { ++paid; }, {}));
        Frames(run, 10);
    }
    EXPECT_EQ(paid, 1);
    auto events = Events(saves.Path() / engine::Analytics::kFileName);
    EXPECT_TRUE(HasEvent(events, "design", "FactoryUnlock:0001"));
    EXPECT_TRUE(HasEvent(events, "design", "ad_fly_Reward_Done"));
    EXPECT_TRUE(HasEvent(events, "social", "ad_Reward_Count_1"));
    for (const auto& e : events) EXPECT_GT(e["time"].get<double>(), 0) << e.dump();
}

TEST(AdvertsInTheGame, AnAnalyticsFileThatCannotBeWrittenIsReportedOnceAndTheGamePlaysOn) {
    gs::test::ScopedTempDir saves;
    // A folder where the file should be: every open fails.
    std::filesystem::create_directories(saves.Path() / engine::Analytics::kFileName);
    // Created before the game, so that it also catches the lines of the start-up.
    engine::LogCapture log;
    GameRun run(Headless(saves, engine::AdMode::Instant));
    ASSERT_TRUE(run.booted());
    PlayUntilRunning(run);
    ASSERT_TRUE(ShowRewardAD("fly", [] {}, {}));
    Frames(run, 20);
    int reports = 0;
    // Each matching line adds 1, so a report for every failed event would push the sum past 1.
    for (const auto& line : log.Lines())
        reports += line.text.find("Analytics: cannot open") != std::string::npos;
    EXPECT_EQ(reports, 1);
    // The failing file must stop neither the log line nor the reward count.
    EXPECT_TRUE(log.Contains("[analytics] social event ad_Reward_Count_1"));
    EXPECT_EQ(Orbwell::AdManager::Instance()->RewardAdCount(), 1);
}

TEST(AdvertsInTheGame, ConfirmationsAskForAnInterstitialThatTheIntervalThenSpaces) {
    struct Case {
        const char* what;
        std::function<void()> confirm;
    };
    // The lambdas look up their windows when called, since no game is running yet while this table
    // is built; each case then gets its own game and a count that starts at 0.
    const Case cases[] = {
        {"the achievement confirmation",
         [] {
             Vornex::UI::WindowMgr::Instance().OpenWindow<AchievementWindow>();
             AchievementWindow::Instance()->OnOKClick();
         }},
        {"selling a treasure chest",
         [] {
             Vornex::UI::WindowMgr::Instance().OpenWindow<TipGoldItemWindow>();
             TipGoldItemWindow::Instance()->OnSellClick();
         }},
        {"the third floor's new-floor window",
         [] {
             Vornex::UI::WindowMgr::Instance().OpenWindow<NewFloorWindow>();
             NewFloorWindow* window = NewFloorWindow::Instance();
             window->OpenWindow(FactoryMgr::Instance().CurFactoryInfo()->FloorByNum(3));
             window->OnOKClick();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gs::test::ScopedTempDir saves;
        GameRun run(Headless(saves, engine::AdMode::Instant));
        ASSERT_TRUE(run.booted());
        PlayUntilRunning(run);
        Orbwell::AdManager* ads = Orbwell::AdManager::Instance();
        c.confirm();
        Frames(run, 2);
        EXPECT_EQ(ads->InterstitialAdCount(), 1);
        // The same confirmation two frames later, 0.1 s of game time, must leave the count at 1.
        c.confirm();
        Frames(run, 2);
        EXPECT_EQ(ads->InterstitialAdCount(), 1) << "within the interval";
    }
}

// What each offer of the right column has paid so far.
struct Paid {
    bool boost = false;
    double coins = 0;
    float profitMulti = 1;
};

// Coins are a difference because the wallet may hold some already; boost and multiplier are read
// as they stand.
Paid PaidNow(double coinsBefore) {
    return {DataMgr::Instance()->BoostOpen(), Wallet::Coins() - coinsBefore,
            ShopMgr::Instance().mStateProfitMulti.Val()};
}

// An offer that shows itself in the flying-reward window before its advert is taken up there.
void TapOffersAdvertButton() {
    auto& windows = Vornex::UI::WindowMgr::Instance();
    // An offer that goes straight to its advert opens no such window, and there is nothing to tap.
    if (!windows.IsOpen("FlyRewardWindow")) return;
    Vornex::UI::BaseWindow* offer = windows.GetWindow("FlyRewardWindow");
    engine::Transform* submit = offer ? offer->transform()->Find("BG/btnSumit") : nullptr;
    ASSERT_TRUE(submit);
    submit->gameObject()->GetComponent<engine::Button>()->onClick().Invoke();
}

TEST(AdvertsInTheGame, TheRightColumnsOffersPayAfterTheirAdvertAndNothingWithoutOne) {
    enum class Offer { Boost, Cash, Profit };
    struct Case {
        const char* what;
        engine::AdMode ads;
        Offer offer;
    };
    const Case cases[] = {
        {"boost", engine::AdMode::Instant, Offer::Boost},
        {"free cash", engine::AdMode::Instant, Offer::Cash},
        {"profit x2", engine::AdMode::Instant, Offer::Profit},
        {"boost without adverts", engine::AdMode::Never, Offer::Boost},
        {"free cash without adverts", engine::AdMode::Never, Offer::Cash},
        {"profit x2 without adverts", engine::AdMode::Never, Offer::Profit},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gs::test::ScopedTempDir saves;
        GameRun run(Headless(saves, c.ads));
        ASSERT_TRUE(run.booted());
        PlayUntilRunning(run);
        Frames(run, 40);  // longer than a load takes
        MainRightView* right = MainWindow::Instance()->mMainRightView.Get();
        ASSERT_TRUE(right);
        engine::Button* button = c.offer == Offer::Boost  ? right->btnBoost.Get()
                                 : c.offer == Offer::Cash ? right->btnCoins.Get()
                                                          : right->btnProfitMulti->btnMain.Get();
        ASSERT_TRUE(button);
        // Five minutes of base income, raised by the free-cash research.
        FactoryMgr& factories = FactoryMgr::Instance();
        // With a base of 2 per second and a research bonus of 0.5 this is 2 * 300 * 1.5 = 900.
        const double reward =
            factories.IncomeBasePerSec() * 300 *
            (1 + UpgradeMgr::Instance().GetProfit(ProfitType::FreeCash, factories.CurFactoryID()));
        // A reward of 0 would let the cash case pass without any payment.
        ASSERT_GT(reward, 0);
        const double coinsBefore = Wallet::Coins();
        button->onClick().Invoke();
        Frames(run, 1);
        TapOffersAdvertButton();
        EXPECT_FALSE(PaidNow(coinsBefore).boost) << "nothing before the advert has run";
        Frames(run, 5);
        const Paid paid = PaidNow(coinsBefore);
        const bool watched = c.ads == engine::AdMode::Instant;
        // All three values are checked for every offer, so one that pays out another's reward
        // fails too.
        EXPECT_EQ(paid.boost, watched && c.offer == Offer::Boost);
        // The narrow tolerance also demands that no other income reaches the wallet in these six
        // frames.
        EXPECT_NEAR(paid.coins, watched && c.offer == Offer::Cash ? reward : 0, 1e-6);
        EXPECT_FLOAT_EQ(paid.profitMulti, watched && c.offer == Offer::Profit ? 2.f : 1.f);
        const bool toast =
            Vornex::UI::WindowMgr::Instance().IsOpen<MsgTipWindow>() &&
            MsgTipWindow::Instance()->txtTitle->text() == "Please wait, AD not ready";
        // The notice must appear when there is no advert and stay away when there was one.
        EXPECT_EQ(toast, !watched);
    }
}

}  // namespace
