// What the hot facades cost now that they read the current engine context's state through a
// pointer: a frame reads time, input and the scene many times over, so each read must stay a
// load or two. Each benchmark runs inside an engine context, as the game does.
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/EngineContext.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"

#include <benchmark/benchmark.h>

namespace {

// Reads the clock in its Update, as most components do.
class Ticker : public engine::Component {
    GS_COMPONENT(Ticker)
public:
    float elapsed = 0;
    void Update() override { elapsed += engine::Time::deltaTime(); }
};

void BM_TimeDeltaTime(benchmark::State& state) {
    engine::EngineContext engine;
    engine::Time::BeginFrame(1.0 / 60.0);
    for (auto _ : state) benchmark::DoNotOptimize(engine::Time::deltaTime());
}
BENCHMARK(BM_TimeDeltaTime);

void BM_InputPointerPosition(benchmark::State& state) {
    engine::EngineContext engine;
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::Input::GetPointer());
        benchmark::DoNotOptimize(engine::Input::pointerPosition());
    }
}
BENCHMARK(BM_InputPointerPosition);

void BM_SceneUpdatePass(benchmark::State& state) {
    engine::EngineContext engine;
    for (int i = 0; i < state.range(0); ++i)
        engine::GameObject::Create("Object")->AddComponent<Ticker>();
    engine::SceneManager::RunStart();
    for (auto _ : state) engine::SceneManager::RunUpdate();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SceneUpdatePass)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
