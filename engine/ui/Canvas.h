#pragma once
// A surface the interface is drawn on. A root canvas (no canvas above it) covers the screen in
// reference pixels: it is scaled by the smaller of screen / 1080 and screen / 1920, so a
// 1080 x 1920 layout always fits and the longer axis gains room. A canvas under another one is
// an ordinary element that may start its own sort order (overrideSorting). Canvases draw in
// sortingOrder, then hierarchy order; the last drawn is the first hit by the pointer.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentFields.h"
#include "engine/scene/InterfaceChanges.h"
#include "engine/ui/RectTransform.h"

#include <optional>
#include <vector>

namespace engine {

struct ScreenProjection;

enum class RenderMode { ScreenSpaceOverlay, WorldSpace };

class Canvas final : public Component {
    GS_COMPONENT(Canvas)
public:
    static constexpr float ReferenceWidth = 1080;
    static constexpr float ReferenceHeight = 1920;

    int sortingOrder() const { return mSortingOrder; }
    void SetSortingOrder(int order) { InterfaceChanges::Assign(mSortingOrder, order); }
    /// For a nested canvas: draw in its own sortingOrder instead of its parent's.
    bool overrideSorting() const { return mOverrideSorting; }
    void SetOverrideSorting(bool v) { InterfaceChanges::Assign(mOverrideSorting, v); }
    RenderMode renderMode() const { return mRenderMode; }
    void SetRenderMode(RenderMode mode) { InterfaceChanges::Assign(mRenderMode, mode); }
    /// World space: world units per canvas unit (a label 100 units wide is worldScale * 100
    /// world units wide); the canvas's pivot sits at the object's position, facing the camera.
    float worldScale() const { return mWorldScale; }
    void SetWorldScale(float s) { InterfaceChanges::Assign(mWorldScale, s); }

    bool isRootCanvas() const;
    /// The root canvas's frame: the whole screen in canvas units.
    UIFrame RootFrame() const;
    /// A world-space canvas's frame on the screen canvas: its rectangle (sizeDelta around the
    /// pivot) facing the main camera at the object's position, sized by its distance. Empty
    /// without a main camera or behind it. `depth` receives the distance from the camera.
    std::optional<UIFrame> WorldFrame(float* depth = nullptr) const;
    /// The same under a camera's projection worked out once for many canvases.
    std::optional<UIFrame> WorldFrame(const ScreenProjection& camera, const Vector3& cameraUp,
                                      float* depth = nullptr) const;

    /// Screen pixels per canvas unit for screen-space canvases.
    static float ScaleFactor();
    /// Canvas size in canvas units (the reference size grown along the longer screen axis).
    static Vector2 CanvasSize();
    /// Screen pixels (origin top-left, y down) to screen-space canvas units (origin bottom-left,
    /// y up) and back.
    static Vector2 ScreenToCanvas(Vector2 screen);
    static Vector2 CanvasToScreen(Vector2 canvas);

    /// Every enabled canvas, in the order they were enabled.
    static const std::vector<Canvas*>& All();
    /// Runs the layout of every canvas now (layout groups, scroll views, recycling lists); the
    /// frame does it before pointer events and before drawing.
    static void ForceUpdateCanvases();

    ~Canvas() override;
    void OnEnable() override;
    void OnDisable() override;
    static const engine::ComponentFields& Fields();
    bool MakesInterfaceElement() const override { return true; }

private:
    int mSortingOrder = 0;
    bool mOverrideSorting = false;
    RenderMode mRenderMode = RenderMode::ScreenSpaceOverlay;
    float mWorldScale = 0.01f;
};

}  // namespace engine
