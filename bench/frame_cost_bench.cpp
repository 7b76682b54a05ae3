// What the per-frame scene work costs on a scene shaped like the game's: a few hundred objects
// of which only some have an Update, and an interface tree of nested panels under one canvas.
// Look-ups by a base class or an interface, a frame's Update pass and the interface walk (after
// a change, and when nothing changed) are measured on their own, so a change to one shows in
// its figure.
#include "engine/scene/GameObject.h"
#include "engine/scene/InterfaceChanges.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasWalk.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"

#include <benchmark/benchmark.h>

namespace {

using engine::GameObject;

class Ticker final : public engine::Component {
    GS_COMPONENT(Ticker)
public:
    int ticks = 0;
    void Update() override { ++ticks; }
};

class Idle final : public engine::Component {
    GS_COMPONENT(Idle)
};

// 300 objects with three components each, one in ten with an Update.
void BuildWorld() {
    for (int i = 0; i < 300; ++i) {
        GameObject* go = GameObject::Create("object");
        go->AddComponent<Idle>();
        go->AddComponent<Idle>();
        if (i % 10 == 0) go->AddComponent<Ticker>();
    }
}

// A canvas with 12 panels of 20 rows, each row an image and a text, laid out by a group.
void BuildInterface() {
    GameObject* root = GameObject::Create("Canvas");
    root->AddComponent<engine::RectTransform>();
    root->AddComponent<engine::Canvas>();
    for (int p = 0; p < 12; ++p) {
        GameObject* panel = GameObject::Create("panel", root->transform());
        panel->AddComponent<engine::RectTransform>();
        panel->AddComponent<engine::CanvasGroup>();
        panel->AddComponent<engine::VerticalLayoutGroup>();
        for (int r = 0; r < 20; ++r) {
            GameObject* row = GameObject::Create("row", panel->transform());
            row->AddComponent<engine::RectTransform>();
            row->AddComponent<engine::UIImage>();
            GameObject* label = GameObject::Create("label", row->transform());
            label->AddComponent<engine::RectTransform>();
            label->AddComponent<engine::Text>();
        }
    }
}

void BM_GetComponentByInterface(benchmark::State& state) {
    engine::SceneManager::Clear();
    BuildInterface();
    auto panels = engine::SceneManager::FindObjectsOfType<engine::LayoutGroup>();
    for (auto _ : state)
        for (engine::LayoutGroup* panel : panels) {
            benchmark::DoNotOptimize(panel->GetComponent<engine::IUILayoutController>());
            benchmark::DoNotOptimize(panel->GetComponent<engine::Graphic>());
        }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(panels.size()) * 2);
    engine::SceneManager::Clear();
}
BENCHMARK(BM_GetComponentByInterface);

void BM_UpdatePass(benchmark::State& state) {
    engine::SceneManager::Clear();
    BuildWorld();
    engine::SceneManager::RunStart();
    for (auto _ : state) engine::SceneManager::RunUpdate();
    engine::SceneManager::Clear();
}
BENCHMARK(BM_UpdatePass);

// A frame in which something in the interface changed: the whole walk, layout included.
void BM_InterfaceWalkAfterAChange(benchmark::State& state) {
    engine::SceneManager::Clear();
    BuildInterface();
    for (auto _ : state) {
        engine::InterfaceChanges::Raise();
        benchmark::DoNotOptimize(engine::WalkCanvases(true));
    }
    engine::SceneManager::Clear();
}
BENCHMARK(BM_InterfaceWalkAfterAChange);

// A frame in which nothing in the interface changed.
void BM_InterfaceWalkUnchanged(benchmark::State& state) {
    engine::SceneManager::Clear();
    BuildInterface();
    engine::WalkCanvases(true);
    for (auto _ : state) benchmark::DoNotOptimize(engine::WalkCanvases(true));
    engine::SceneManager::Clear();
}
BENCHMARK(BM_InterfaceWalkUnchanged);

}  // namespace

BENCHMARK_MAIN();
