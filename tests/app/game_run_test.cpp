/*
 * Plays whole headless games one after another in one process and checks that nothing leaks from
 * one to the next. A run lives as long as its GameRun object, so block scopes decide when the
 * singletons, caches and scene objects must be gone. The first test compares snapshots taken at
 * the same point of two runs; the second counts log lines.
 */
#include "app/Game.h"
#include "app/Launch.h"
#include "engine/core/Time.h"
#include "engine/platform/App.h"
#include "engine/scene/SceneManager.h"
#include "framework/ui/WindowMgr.h"
#include "game/data/RefFactory.h"
#include "game/economy/DataMgr.h"
#include "game/economy/FactoryInfo.h"
#include "game/economy/FactoryMgr.h"
#include "game/economy/Wallet.h"
#include "game/windows/SettingWindow.h"
#include "support/ScopedTempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

// What a booted game shows of itself, read at the same frame of each run.
struct Booted {
    int frames = 0;
    double coins = 0;
    int layoutLevel = 0;
    int openWindows = 0;
    size_t objects = 0;
};

// Steps the run until the launcher is ready, or for 100 frames at most, then takes the snapshot.
// Reaching the cap is not reported here, so the first test asserts inited itself.
Booted PlayUntilRunning(GameRun& run) {
    Booted b;
    while (b.frames < 100 && !(Launch::Instance() && Launch::Instance()->inited)) {
        run.app().RunFrame();
        ++b.frames;
    }
    b.coins = Wallet::Coins();
    b.layoutLevel = FactoryMgr::Instance().CurFactoryInfo()->mKeyLayoutLevel.Val();
    b.openWindows = Vornex::UI::WindowMgr::Instance().OpenCount();
    b.objects = engine::SceneManager::ObjectCount();
    return b;
}

// The fixed step of 0.05 s makes frame counts comparable between runs, and the caller's directory
// decides whether two runs share their saves.
LaunchOptions Headless(const gs::test::ScopedTempDir& saves) {
    LaunchOptions o;
    o.headless = true;
    o.intro = false;
    o.dt = 0.05;
    o.dataDir = saves.Path().string();
    return o;
}

TEST(GameRun, ASecondRunInTheSameProcessSeesNothingOfTheFirst) {
    gs::test::ScopedTempDir firstSaves, secondSaves;
    Booted first;
    {
        // Destroyed at the end of this block, before the checks for leftovers and before the
        // second run is built.
        GameRun run(Headless(firstSaves));
        ASSERT_TRUE(run.booted());
        first = PlayUntilRunning(run);
        ASSERT_TRUE(Launch::Instance() && Launch::Instance()->inited);
        // Coins, factory level, open windows and time scale are all moved away from their starting
        // values, so a value carried over would show in the second snapshot.
        Wallet::AddCoin(5000);
        FactoryMgr::Instance().UnlockAll();
        Vornex::UI::WindowMgr::Instance().OpenWindow<SettingWindow>();
        engine::Time::SetTimeScale(3);
        for (int i = 0; i < 5; ++i) run.app().RunFrame();
        ASSERT_GT(Wallet::Coins(), first.coins);
        ASSERT_GT(FactoryMgr::Instance().CurFactoryInfo()->mKeyLayoutLevel.Val(),
                  first.layoutLevel);
        ASSERT_GT(Vornex::UI::WindowMgr::Instance().OpenCount(), first.openWindows);
    }

    EXPECT_FALSE(Launch::HasInstance());
    EXPECT_FALSE(FactoryMgr::HasInstance());
    EXPECT_FALSE(Vornex::UI::WindowMgr::HasInstance());
    EXPECT_EQ(DataMgr::Instance(), nullptr);
    EXPECT_TRUE(RefFactory::cacheMap.Empty());
    EXPECT_EQ(engine::SceneManager::ObjectCount(), 0u);

    GameRun run(Headless(secondSaves));
    ASSERT_TRUE(run.booted());
    EXPECT_EQ(engine::Time::frameCount(), 0);
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
    Booted second = PlayUntilRunning(run);
    EXPECT_EQ(second.frames, first.frames);
    EXPECT_EQ(second.coins, first.coins);
    EXPECT_EQ(second.layoutLevel, first.layoutLevel);
    EXPECT_EQ(second.openWindows, first.openWindows);
    EXPECT_EQ(second.objects, first.objects);
}

// The balance simulator plays session after session in one process onto one log file.
TEST(GameRun, RunsOneAfterAnotherOnOneLogFileWriteEachLineOnce) {
    gs::test::ScopedTempDir saves;
    const std::string log = (saves.Path() / "game.log").string();
    for (int i = 0; i < 2; ++i) {
        LaunchOptions o = Headless(saves);
        o.logFile = log;
        GameRun run(o);
        ASSERT_TRUE(run.booted());
        PlayUntilRunning(run);
    }
    std::ifstream in(log);
    int starts = 0;
    for (std::string line; std::getline(in, line);)
        if (line.find("Launch Awake Begin") != std::string::npos) ++starts;
    // Two runs give two lines. A first run still writing to the file during the second would make
    // it three, and a second run that emptied the file would leave one.
    EXPECT_EQ(starts, 2);
}

}  // namespace
