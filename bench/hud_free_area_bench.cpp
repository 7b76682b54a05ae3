// The part of the screen the main display leaves free, as the camera's framing, the drone and
// every floor label ask for it each frame: measured afresh (a walk of every canvas, the floor
// labels in the world included) against the answer kept for the frame. A full factory asks
// about a dozen times a frame.
#include "app/Game.h"
#include "app/Launch.h"
#include "engine/assets/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/platform/App.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/ImGuiLayer.h"
#include "game/economy/FactoryInfo.h"
#include "game/economy/FactoryMgr.h"
#include "game/economy/FloorInfo.h"
#include "game/world/InterfaceCover.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace {

constexpr int kAsksPerFrame = 12;

// Eight open floors on a phone screen, the main display up.
std::unique_ptr<engine::App> OpenFactory() {
    if (const char* root = std::getenv("GS_ASSETS")) engine::Resources::SetRoot(root);
    engine::PlayerPrefs::UseMemory();
    Launch::SetPlayStartAnim(false);
    engine::Screen::SetSize(540, 960);
    auto app = std::make_unique<engine::App>(std::make_unique<engine::HeadlessPlatform>(0.05),
                                             engine::AppConfig{});
    app->Init(nullptr);
    StartGameScene(/*headless=*/true);
    while (engine::Time::timeAsDouble() < 1.0) app->RunFrame();
    for (auto& [num, floor] : FactoryMgr::Instance().CurFactoryInfo()->mFloorDic)
        if (!floor->IsUnlock()) floor->OnSuccessUnlocked();
    while (engine::Time::timeAsDouble() < 3.0) app->RunFrame();
    return app;
}

template <engine::Rect (*Ask)()>
void BM_FreeAreaAskedAcrossAFrame(benchmark::State& state) {
    auto app = OpenFactory();
    for (auto _ : state)
        for (int i = 0; i < kAsksPerFrame; ++i) benchmark::DoNotOptimize(Ask());
    app.reset();
    engine::ImGuiLayer::Shutdown();
}

BENCHMARK_TEMPLATE(BM_FreeAreaAskedAcrossAFrame, MeasureHudFreeArea)->Name("MeasuredEachTime");
BENCHMARK_TEMPLATE(BM_FreeAreaAskedAcrossAFrame, HudFreeArea)->Name("KeptForTheFrame");

}  // namespace

BENCHMARK_MAIN();
