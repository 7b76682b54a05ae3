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
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SceneRenderer.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/ImGuiLayer.h"
#include "framework/core/Send.h"
#include "game/economy/FactoryInfo.h"
#include "game/economy/FactoryMgr.h"
#include "game/economy/FloorInfo.h"
#include "game/world/BaseFactory.h"
#include "game/world/GameLogicMgr.h"
#include "game/world/ProjectorShadow.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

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

// The CPU side of the projected shadow in a windowed frame of the same factory: which renderers
// the cameras see, the casters' command buffer and the shadow camera's view. Held against
// gathering the main camera's own view, which every drawn frame pays anyway.
ProjectorShadow* FactoryShadow() {
    BaseFactory* view = GameLogicMgr::Instance()->mCurFacView.Get();
    engine::Transform* rig = view ? view->transform()->Find("ProjectorShadow") : nullptr;
    return rig ? rig->gameObject()->GetComponent<ProjectorShadow>() : nullptr;
}

void BM_ShadowPassCpu(benchmark::State& state) {
    std::unique_ptr<engine::App> app = BootFullFactory();
    ProjectorShadow* shadow = FactoryShadow();
    if (!shadow || !shadow->mShadowCam || !engine::Camera::main()) {
        state.SkipWithError("the factory has no projected shadow or no main camera");
        return;
    }
    const std::vector<engine::Camera*> cameras = engine::Camera::allCameras();
    size_t items = 0;
    for (auto _ : state) {
        engine::SceneRenderer::UpdateVisibility(cameras);
        shadow->FillCommandBuffer();
        items = engine::SceneRenderer::BuildView(*shadow->mShadowCam).items.size();
        benchmark::DoNotOptimize(items);
    }
    state.counters["casters"] = shadow->mVisibleCount;
    state.counters["renderers"] = static_cast<double>(engine::MeshRenderer::Enabled().size());
    app.reset();
    engine::ImGuiLayer::Shutdown();
}
BENCHMARK(BM_ShadowPassCpu)->Unit(benchmark::kMicrosecond);

void BM_MainViewGathering(benchmark::State& state) {
    std::unique_ptr<engine::App> app = BootFullFactory();
    engine::Camera* main = engine::Camera::main();
    if (!main) {
        state.SkipWithError("no main camera");
        return;
    }
    for (auto _ : state) {
        engine::RenderView view = engine::SceneRenderer::BuildView(*main);
        benchmark::DoNotOptimize(view.items.data());
    }
    app.reset();
    engine::ImGuiLayer::Shutdown();
}
BENCHMARK(BM_MainViewGathering)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
