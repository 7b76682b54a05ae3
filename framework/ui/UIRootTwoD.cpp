/*
 * Builds and tracks the interface root, whose four canvases stack windows by sorting order. Create
 * makes the object and its layers, while Awake and OnDestroy maintain the shared instance that
 * callers reach through Instance. SortWindow picks a canvas through CanvasOf and moves the window
 * under it.
 */
#include "framework/ui/UIRootTwoD.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Transform.h"
#include "framework/core/Util.h"

namespace Vornex::UI {

namespace {

engine::Canvas* MakeLayer(const char* name, engine::Transform* parent, int order) {
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    go->SetLayer(Util::UI_LAYER);
    auto* rt = go->AddComponent<engine::RectTransform>();
    // Anchors at opposite corners with a zero size delta make the layer fill its parent and follow
    // its size.
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetSizeDelta({0, 0});
    auto* canvas = go->AddComponent<engine::Canvas>();
    canvas->SetSortingOrder(order);
    return canvas;
}

}  // namespace

UIRootTwoD* UIRootTwoD::Create() {
    engine::GameObject* go = engine::GameObject::Create("UIRootTwoD");
    auto* root = go->AddComponent<UIRootTwoD>();
    root->normalCanvas = MakeLayer("NormalCanvas", go->transform(), kNormalOrder);
    root->modalCanvas = MakeLayer("ModalCanvas", go->transform(), kModalOrder);
    root->tipCanvas = MakeLayer("TipCanvas", go->transform(), kTipsOrder);
    root->systemCanvas = MakeLayer("SystemCanvas", go->transform(), kSystemOrder);
    return root;
}

void UIRootTwoD::Awake() {
    // The first root to wake keeps the instance; a later one destroys its whole object, layers
    // included.
    if (sInstance && sInstance.Get() != this) {
        engine::Destroy(gameObject());
        engine::LogInfo(" UIRoot2D Already Awaked !!! ");
        return;
    }
    sInstance = this;
}

void UIRootTwoD::OnDestroy() {
    // A rejected duplicate also ends up here, and must not clear the instance that belongs to the
    // surviving root.
    if (sInstance.Get() == this) sInstance = nullptr;
}

engine::Canvas* UIRootTwoD::CanvasOf(WindowType type) const {
    switch (type) {
        case WindowType::Normal:
            return normalCanvas.Get();
        case WindowType::Modal:
            return modalCanvas.Get();
        case WindowType::Tips:
            return tipCanvas.Get();
        case WindowType::System:
            return systemCanvas.Get();
    }
    // Reached only by a value outside the enum, which SortWindow treats as no layer.
    return nullptr;
}

void UIRootTwoD::SortWindow(engine::Transform* winTransform, WindowType winType) {
    engine::Canvas* canvas = CanvasOf(winType);
    if (!winTransform || !canvas) return;
    // Passing false keeps the local transform, so the window's authored layout is applied relative
    // to the canvas.
    winTransform->SetParent(canvas->transform(), false);
}

const engine::ComponentFields& UIRootTwoD::Fields() {
    static const engine::ComponentFields table{
        GS_FIELDS(UIRootTwoD, normalCanvas, modalCanvas, tipCanvas, systemCanvas)};
    return table;
}

}  // namespace Vornex::UI
