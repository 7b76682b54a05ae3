/*
 * Starts the real main scene on a headless platform and checks the start-up: its order, the
 * loading window, damaged or empty data, the scheduler, saving and the random seed. Apart from the
 * random test, each creates an App, initialises it, registers the components and builds the scene,
 * in that order, then steps frames by hand or lets Run finish. Log captures are created before the
 * app, so they also hold the earliest lines.
 */
#include "app/Launch.h"
#include "app/Game.h"
#include "app/Init.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/WallClock.h"
#include "engine/platform/App.h"
#include "engine/platform/HeadlessPlatform.h"
#include "framework/core/CoDelegator.h"
#include "framework/core/Simulation.h"
#include "framework/ui/UIRootTwoD.h"
#include "framework/ui/WindowMgr.h"
#include "game/economy/DataMgr.h"
#include "game/economy/ShopMgr.h"
#include "game/economy/UpgradeMgr.h"
#include "game/windows/LoadingWindow.h"
#include "game/windows/VirtualJoystickWindow.h"
#include "game/windows/main/MainWindow.h"
#include "support/AssetFixture.h"
#include "support/SceneFixture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Holds no app itself; each test keeps its own as a local, so platform, frame time and assets can
// differ from test to test.
class LaunchTest : public testing::Test {
protected:
    void SetUp() override {
        Launch::SetPlayStartAnim(false);  // running from the managers' frame on
    }

    // Boots the real main scene on a headless platform with a focus script.
    int RunWithFocus(std::vector<engine::HeadlessPlatform::FocusChange> script, int frames,
                     int& saves) {
        // Frames last 0.1 s, so the times in the focus script translate directly: a change at 0.2
        // s falls around the second frame.
        engine::App app(std::make_unique<engine::HeadlessPlatform>(0.1, std::move(script)),
                        {.maxFrames = frames});
        app.Init(nullptr);
        RegisterAllComponents();
        BuildMainScene();
        saves = 0;
        // Added before Run, so no save is missed. The counter belongs to the caller and outlives
        // the app, which is destroyed when this function returns.
        Launch::Instance()->OnSaveGame.AddPermanent([&saves] { ++saves; });
        return app.Run();
    }
};

TEST_F(LaunchTest, StartsUpInOrderAndComesAlive) {
    engine::LogCapture log;
    // Called by hand ahead of the app, because the order check below expects its log lines before
    // the launcher's.
    Init::OnBeforeSceneLoadRuntimeMethod();
    engine::App app(std::make_unique<engine::HeadlessPlatform>(), {.maxFrames = 20});
    app.Init(nullptr);
    RegisterAllComponents();
    BuildMainScene();
    // The tables load one per frame before the managers start.
    for (int i = 0; i < 20; ++i) app.RunFrame();
    // Only the first position is compared with zero; the others must be larger than the one
    // before, so a line that was not found fails as well.
    int a = log.Find("Init Start"), b = log.Find("Init End"),
        c = log.Find(" Launch Awake Begin......");
    EXPECT_GE(a, 0);
    EXPECT_GT(b, a);
    EXPECT_GT(c, b);
    ASSERT_TRUE(Launch::Instance());
    EXPECT_TRUE(Launch::Instance()->GetComponent<CoDelegator>())
        << "the launcher carries the runner";
    EXPECT_EQ(CoDelegator::Instance()->gameObject(), Launch::Instance()->gameObject());
    EXPECT_TRUE(Launch::Instance()->inited);
    ASSERT_TRUE(DataMgr::Instance());
    EXPECT_EQ(DataMgr::Instance()->Status(), Vornex::Mgrs::GameStatus::Running)
        << "the intro's end makes the game run";
    EXPECT_EQ(engine::Screen::sleepTimeout(), engine::Screen::NeverSleep);
    EXPECT_EQ(engine::Application::Culture(), "en-US");
}

TEST_F(LaunchTest, StartsResearchAndTheShopAndEndsABuffFrameByFrame) {
    // The clock is set before the app exists, so the end of the buff does not depend on the time
    // of the machine.
    engine::WallClock::Set(1767225600.0);
    engine::App app(std::make_unique<engine::HeadlessPlatform>(0.1), {.maxFrames = 100});
    app.Init(nullptr);
    RegisterAllComponents();
    BuildMainScene();
    for (int i = 0; i < 20; ++i) app.RunFrame();
    ASSERT_TRUE(Launch::Instance()->inited);
    EXPECT_FALSE(UpgradeMgr::Instance().upgradeDic.empty()) << "the research table is loaded";
    EXPECT_FALSE(ShopMgr::Instance().GetTypeList(ItemType::Boost).empty());
    ShopMgr::Instance().OpenDefaultBuff(2);
    EXPECT_FLOAT_EQ(ShopMgr::Instance().mStateProfitMulti.Val(), 2);
    // Forty frames of 0.1 s are four seconds. Nothing ends the buff by hand, so the multiplier can
    // only fall from 2 to 1 through the frames themselves.
    for (int i = 0; i < 40; ++i) app.RunFrame();
    EXPECT_FLOAT_EQ(ShopMgr::Instance().mStateProfitMulti.Val(), 1) << "ended by the frame";
    EXPECT_EQ(ShopMgr::Instance().DefaultBoost().EndTime(), 0);
}

TEST_F(LaunchTest, TheLoadingWindowShowsUntilTheDataIsReady) {
    engine::App app(std::make_unique<engine::HeadlessPlatform>(), {.maxFrames = 40});
    app.Init(nullptr);
    RegisterAllComponents();
    BuildMainScene();
    app.RunFrame();
    auto& windows = Vornex::UI::WindowMgr::Instance();
    ASSERT_TRUE(windows.IsOpen<LoadingWindow>()) << "opened before the tables load";
    LoadingWindow* loading = LoadingWindow::Instance();
    ASSERT_TRUE(loading);
    EXPECT_EQ(loading->transform()->parent(),
              Vornex::UI::UIRootTwoD::Instance()->systemCanvas->transform());
    // One frame has already run, so 39 more use up the 40 the app is given.
    for (int i = 0; i < 39 && !Launch::Instance()->inited; ++i) app.RunFrame();
    ASSERT_TRUE(Launch::Instance()->inited);
    EXPECT_FALSE(windows.IsOpen<LoadingWindow>());
    EXPECT_TRUE(windows.IsOpen<VirtualJoystickWindow>());
    EXPECT_TRUE(windows.IsOpen<MainWindow>()) << "the main display replaces it";
    EXPECT_EQ(windows.OpenCountExcept({"VirtualJoystickWindow", "FlyWrapperWindow", "MainWindow"}),
              0)
        << "only the windows that stay open all game";
}

// A damaged window template costs that window, not the game: the loading screen's node of the
// wrong kind is named with its file and place, and the start-up still reaches the running game.
TEST_F(LaunchTest, AWindowTemplateThatCannotBeBuiltLetsStartUpGoOn) {
    // Read before the temporary root is made, as the app is meant to load its assets from that one
    // afterwards.
    const std::filesystem::path shipped = engine::Resources::Root();
    gs::test::TempAssetRoot root;
    // The whole shipped tree is copied and a single file replaced, so any difference in behaviour
    // comes from that file.
    std::filesystem::copy(shipped, root.Path(), std::filesystem::copy_options::recursive);
    // Both the name and the child are of the wrong kind; the log line expected below is the one
    // for the name.
    root.Write("ui/Win_LoadingWindow.json", R"({"name": 5, "children": ["not a node"]})");
    engine::LogCapture log;
    engine::App app(std::make_unique<engine::HeadlessPlatform>(), {.maxFrames = 40});
    app.Init(nullptr);
    RegisterAllComponents();
    BuildMainScene();
    for (int i = 0; i < 40 && !Launch::Instance()->inited; ++i) app.RunFrame();
    EXPECT_TRUE(log.Contains("Prefab ui/Win_LoadingWindow at /name: name must be a text"));
    EXPECT_FALSE(Vornex::UI::WindowMgr::Instance().IsOpen<LoadingWindow>());
    ASSERT_TRUE(Launch::Instance()->inited);
    EXPECT_TRUE(Vornex::UI::WindowMgr::Instance().IsOpen<MainWindow>());
}

TEST_F(LaunchTest, AFactoryTableWithoutFactoriesStopsStartUpWithOneError) {
    const std::filesystem::path shipped = engine::Resources::Root();
    gs::test::TempAssetRoot root;
    std::filesystem::copy(shipped, root.Path(), std::filesystem::copy_options::recursive);
    // A title and a header line without any rows, so the table can be read but yields no factory.
    root.Write("refdata/factory.txt",
               "Worlds.\nIndex\tPrefabName\tFactoryType\tUnlockTime\tUnlockCost\n");
    engine::LogCapture log;
    engine::App app(std::make_unique<engine::HeadlessPlatform>(), {.maxFrames = 600});
    app.Init(nullptr);
    RegisterAllComponents();
    BuildMainScene();
    // Counts the frames after which the app wanted to go on, so a total below 600 means that it
    // stopped by itself.
    int frames = 0;
    while (frames < 600 && app.RunFrame()) ++frames;
    EXPECT_LT(frames, 600) << "the application quits";
    EXPECT_TRUE(Launch::StartFailed());
    EXPECT_FALSE(Launch::Instance()->inited);
    EXPECT_TRUE(log.Contains("the factory table (refdata/factory) holds no factory"));
    // Exactly one error, so the failed start must not set off further ones in code that expects a
    // factory.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

TEST_F(LaunchTest, TicksTheSchedulerEveryFrameFromTheFirstOn) {
    engine::App app(std::make_unique<engine::HeadlessPlatform>(), {.maxFrames = 3});
    app.Init(nullptr);
    RegisterAllComponents();
    BuildMainScene();
    int runs = 0;
    // Scheduled before any frame has run, so a count of 1 after a single frame shows that the
    // first frame already ticks the scheduler.
    Vornex::Schedule::Simulation::ScheduleCall(0)->Action = [&runs] { ++runs; };
    app.RunFrame();
    EXPECT_EQ(runs, 1);
}

// Each loss of focus saves once, quitting saves once more and regaining focus adds nothing. The
// row with two losses gives 2 + 1 = 3. Ten frames of 0.1 s cover a full second, so even the change
// at 0.6 s falls within the run.
TEST_F(LaunchTest, SaveIsRaisedPerFocusLossAndAtQuit) {
    struct Case {
        const char* what;
        std::vector<engine::HeadlessPlatform::FocusChange> script;
        int saves;
    } cases[] = {
        {"quit while focused", {}, 1},
        {"one loss, then quit unfocused", {{0.2, false}}, 2},
        {"loss and regain", {{0.2, false}, {0.4, true}}, 2},
        {"two losses", {{0.2, false}, {0.3, true}, {0.5, false}, {0.6, true}}, 3},
    };
    for (auto& c : cases) {
        // A fresh engine for each row, declared ahead of the run so that it outlives the app
        // created inside.
        engine::EngineContext engine;
        int saves = 0;
        RunWithFocus(c.script, 10, saves);
        EXPECT_EQ(saves, c.saves) << c.what;
    }
}

TEST_F(LaunchTest, TwoLaunchesDrawTheSameRandomSequence) {
    auto draw = [] {
        Init::OnBeforeSceneLoadRuntimeMethod();
        std::vector<float> v;
        for (int i = 0; i < 5; ++i) v.push_back(engine::Random::value());
        v.push_back(static_cast<float>(engine::Random::Range(0, 1000)));
        return v;
    };
    auto first = draw();
    // Moves the generator to another state between the draws, so the second sequence can match
    // only if the start-up hook seeds it again.
    engine::Random::InitState(42);
    engine::Random::value();
    EXPECT_EQ(draw(), first);
}

}  // namespace
