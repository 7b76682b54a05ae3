// The CPU side of the projected shadow in a windowed frame, on a scene shaped like a full
// factory (80 robots of six parts, eight stages of forty machine parts, the ground and the
// scenery around): which renderers the cameras see, the casters' command buffer and the shadow
// camera's view. Held against gathering the main camera's own view, which every drawn frame
// pays anyway. Headless runs pay for none of it.
#include "engine/core/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SceneRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "game/world/ProjectorShadow.h"
#include "game/world/RenderVis.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using engine::GameObject;

void Part(GameObject* parent, engine::Vector3 at, bool caster) {
    GameObject* go = GameObject::Create("part", parent->transform());
    go->transform()->SetLocalPosition(at);
    go->AddComponent<engine::MeshRenderer>();
    if (caster) go->AddComponent<RenderVis>();
}

struct Scene {
    engine::Camera* main = nullptr;
    ProjectorShadow* shadow = nullptr;
};

Scene BuildFactory() {
    engine::SceneManager::Clear();
    engine::Screen::SetSize(1080, 1920);
    Scene scene;
    GameObject* eye = GameObject::Create("Main Camera");
    eye->SetTag(engine::Camera::MainCameraTag);
    eye->transform()->SetPosition({0, 14, -16});
    eye->transform()->SetEulerAngles({45, 0, 0});
    scene.main = eye->AddComponent<engine::Camera>();

    GameObject* world = GameObject::Create("Factory");
    for (int i = 0; i < 80; ++i) {  // robots over the whole plaza, many of them off screen
        GameObject* robot = GameObject::Create("Robot", world->transform());
        robot->transform()->SetPosition(
            {static_cast<float>(i % 10) * 3 - 15, 0, static_cast<float>(i / 10) * 8 - 10});
        for (int p = 0; p < 6; ++p) Part(robot, {0, 0.3f * p, 0}, true);
    }
    for (int s = 0; s < 8; ++s) {
        GameObject* stage = GameObject::Create("Stage", world->transform());
        stage->transform()->SetPosition({s % 2 ? 4.5f : -4.5f, 0, s * 16.5f - 5});
        Part(stage, {0, 0, 0}, false);  // the platform receives
        for (int p = 0; p < 40; ++p) Part(stage, {p % 5 - 2.f, 0.5f, p / 5 * 0.5f - 2}, true);
    }
    for (int i = 0; i < 200; ++i)  // ground, pads, scenery
        Part(world, {static_cast<float>(i % 20) * 4 - 40, 0, static_cast<float>(i / 20) * 12 - 20},
             i % 3 == 0);

    GameObject* rig = GameObject::Create("ProjectorShadow");
    rig->transform()->SetPosition({0, 20, 0});
    rig->transform()->SetEulerAngles({60, -75, 0});
    scene.shadow = rig->AddComponent<ProjectorShadow>();
    return scene;
}

void BM_ShadowPassCpu(benchmark::State& state) {
    Scene scene = BuildFactory();
    const std::vector<engine::Camera*> cameras = engine::Camera::allCameras();
    for (auto _ : state) {
        engine::SceneRenderer::UpdateVisibility(cameras);
        scene.shadow->FillCommandBuffer();
        engine::RenderView view = engine::SceneRenderer::BuildView(*scene.shadow->mShadowCam);
        benchmark::DoNotOptimize(view.items.data());
    }
    state.counters["casters drawn"] = scene.shadow->mVisibleCount;
    state.counters["renderers"] = static_cast<double>(engine::MeshRenderer::Enabled().size());
    engine::SceneManager::Clear();
}

// The three steps on their own, so a change to one shows in its figure.
void BM_Visibility(benchmark::State& state) {
    BuildFactory();
    const std::vector<engine::Camera*> cameras = engine::Camera::allCameras();
    for (auto _ : state) engine::SceneRenderer::UpdateVisibility(cameras);
    engine::SceneManager::Clear();
}
BENCHMARK(BM_Visibility)->Unit(benchmark::kMicrosecond);

void BM_FillCommandBuffer(benchmark::State& state) {
    Scene scene = BuildFactory();
    engine::SceneRenderer::UpdateVisibility(engine::Camera::allCameras());
    for (auto _ : state) scene.shadow->FillCommandBuffer();
    engine::SceneManager::Clear();
}
BENCHMARK(BM_FillCommandBuffer)->Unit(benchmark::kMicrosecond);

void BM_ShadowCameraView(benchmark::State& state) {
    Scene scene = BuildFactory();
    engine::SceneRenderer::UpdateVisibility(engine::Camera::allCameras());
    scene.shadow->FillCommandBuffer();
    for (auto _ : state) {
        engine::RenderView view = engine::SceneRenderer::BuildView(*scene.shadow->mShadowCam);
        benchmark::DoNotOptimize(view.items.data());
    }
    engine::SceneManager::Clear();
}
BENCHMARK(BM_ShadowCameraView)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ShadowPassCpu)->Unit(benchmark::kMicrosecond);

void BM_MainViewGathering(benchmark::State& state) {
    Scene scene = BuildFactory();
    for (auto _ : state) {
        engine::RenderView view = engine::SceneRenderer::BuildView(*scene.main);
        benchmark::DoNotOptimize(view.items.data());
    }
    state.counters["renderers"] = static_cast<double>(engine::MeshRenderer::Enabled().size());
    engine::SceneManager::Clear();
}
BENCHMARK(BM_MainViewGathering)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
