// One frame of a full factory: every floor open and 80 robots on their routes (queueing,
// walking with crowd avoidance, watching), the avatar idle. The frame budget of a phone is what
// this is held against.
#include "app/Game.h"
#include "app/Launch.h"
#include "engine/assets/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/platform/App.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/ImGuiLayer.h"
#include "framework/core/Send.h"
#include "game/economy/FactoryInfo.h"
#include "game/economy/FactoryMgr.h"
#include "game/economy/FloorInfo.h"
#include "game/world/BaseFactory.h"
#include "game/world/GameLogicMgr.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace {

constexpr int kRobots = 80;
constexpr double kDt = 1.0 / 60.0;

/// Brings the crowd back to kRobots: the gate admits robots one at a time, so the missing ones
/// are placed past the queue check.
void TopUp(engine::App& app) {
    BaseFactory* view = GameLogicMgr::Instance()->mCurFacView.Get();
    while (view && static_cast<int>(view->mRobots.size()) < kRobots) {
        auto queue = std::move(view->mQueueRobots);
        view->mQueueRobots.clear();
        view->SpawnRobotIfRoom();
        view->mQueueRobots = std::move(queue);
        for (int i = 0; i < 3; ++i) app.RunFrame();
    }
}

std::unique_ptr<engine::App> BootFullFactory() {
    if (const char* assets = std::getenv("GS_ASSETS")) engine::Resources::SetRoot(assets);
    engine::PlayerPrefs::UseMemory();
    Launch::SetPlayStartAnim(false);
    engine::Screen::SetSize(1080, 1920);
    auto app = std::make_unique<engine::App>(std::make_unique<engine::HeadlessPlatform>(kDt),
                                             engine::AppConfig{});
    app->Init(nullptr);
    StartGameScene(/*headless=*/true);
    while (engine::Time::timeAsDouble() < 1.0) app->RunFrame();

    FactoryInfo* factory = FactoryMgr::Instance().CurFactoryInfo();
    for (auto& [num, floor] : factory->mFloorDic)
        if (!floor->IsUnlock()) floor->OnSuccessUnlocked();
    while (factory->GateMaxVistorNum() < kRobots) factory->mAttrGateMainLV->OnSuccessUpgrade();
    Send::SendMsg(SendType::UnlockAllView);
    while (engine::Time::timeAsDouble() < 2.0) app->RunFrame();

    TopUp(*app);
    // Let the crowd spread over the route (queue, walks, shows), keeping it full.
    const double settle = engine::Time::timeAsDouble() + 5.0;
    while (engine::Time::timeAsDouble() < settle) {
        for (int i = 0; i < 30; ++i) app->RunFrame();
        TopUp(*app);
    }
    return app;
}

void BM_FullFactoryFrame(benchmark::State& state) {
    std::unique_ptr<engine::App> app = BootFullFactory();
    BaseFactory* view = GameLogicMgr::Instance()->mCurFacView.Get();
    int frames = 0;
    for (auto _ : state) {
        app->RunFrame();
        if (++frames % 30 == 0) {
            state.PauseTiming();
            TopUp(*app);
            state.ResumeTiming();
        }
    }
    state.counters["robots"] = view ? static_cast<double>(view->mRobots.size()) : 0;
    app.reset();
    engine::ImGuiLayer::Shutdown();
}
BENCHMARK(BM_FullFactoryFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
