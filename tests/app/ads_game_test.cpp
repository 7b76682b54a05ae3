#include "app/Game.h"
#include "app/Launch.h"
#include "engine/ads/AdNetwork.h"
#include "engine/ads/Analytics.h"
#include "engine/platform/App.h"
#include "framework/ui/WindowMgr.h"
#include "game/ads/AdManager.h"
#include "game/economy/Wallet.h"
#include "game/windows/MsgTipWindow.h"
#include "game/world/RewardAd.h"
#include "support/ScopedTempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <vector>

namespace {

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

void PlayUntilRunning(GameRun& run) {
    for (int i = 0; i < 100 && !(Launch::Instance() && Launch::Instance()->inited); ++i)
        run.app().RunFrame();
    ASSERT_TRUE(Launch::Instance() && Launch::Instance()->inited);
}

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

TEST(AdvertsInTheGame, WithAdvertsThatNeverLoadAnOfferToastsAndPaysNothing) {
    gs::test::ScopedTempDir saves;
    GameRun run(Headless(saves, engine::AdMode::Never));
    ASSERT_TRUE(run.booted());
    PlayUntilRunning(run);
    Frames(run, 40);  // longer than a load takes
    const double coins = Wallet::Coins();
    bool paid = false;
    EXPECT_FALSE(ShowRewardAD(
        "fly", [&] { paid = true; }, [&] { paid = true; }));
    Frames(run, 5);
    ASSERT_TRUE(MsgTipWindow::Instance());
    EXPECT_TRUE(Vornex::UI::WindowMgr::Instance().IsOpen<MsgTipWindow>());
    EXPECT_EQ(MsgTipWindow::Instance()->txtTitle->text(), "Please wait, AD not ready");
    EXPECT_FALSE(paid);
    EXPECT_EQ(Wallet::Coins(), coins);
}

}  // namespace
