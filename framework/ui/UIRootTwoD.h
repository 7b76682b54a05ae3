#pragma once
// The scene's interface root: the four layer canvases windows are parented to. Normal draws
// below Modal, below Tips, below System.
#include "engine/scene/Component.h"
#include "engine/scene/ComponentFields.h"
#include "engine/scene/Object.h"
#include "engine/ui/Canvas.h"
#include "framework/ui/WindowInfo.h"

namespace Vornex::UI {

class UIRootTwoD final : public engine::Component {
    GS_COMPONENT(UIRootTwoD)
public:
    engine::Ref<engine::Canvas> normalCanvas;
    engine::Ref<engine::Canvas> modalCanvas;
    engine::Ref<engine::Canvas> tipCanvas;
    engine::Ref<engine::Canvas> systemCanvas;

    /// Sort orders of the layers, far enough apart for windows that sort canvases of their own.
    static constexpr int kNormalOrder = 0;
    static constexpr int kModalOrder = 100;
    static constexpr int kTipsOrder = 200;
    static constexpr int kSystemOrder = 300;

    static UIRootTwoD* Instance() { return sInstance.Get(); }
    /// Builds "UIRootTwoD" with its four layer canvases in the current scene.
    static UIRootTwoD* Create();

    /// Parents the window under the layer's canvas keeping its local transform; any other type
    /// leaves it where it is.
    void SortWindow(engine::Transform* winTransform, WindowType winType);
    engine::Canvas* CanvasOf(WindowType type) const;

    void Awake() override;
    void OnDestroy() override;
    static const engine::ComponentFields& Fields();

private:
    static inline engine::Ref<UIRootTwoD> sInstance;
};

}  // namespace Vornex::UI
