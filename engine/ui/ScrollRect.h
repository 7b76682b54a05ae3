#pragma once
// A scroll view: its content (a child rectangle larger than the viewport) moves under the
// viewport (the named viewport, else the scroll view's own rectangle) when dragged, by the
// wheel, or through the normalised position: 0 shows the content's left / bottom edge, 1 its
// right / top edge. The content never leaves the viewport's bounds; a released drag coasts on
// with its velocity, decelerating.
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentFields.h"
#include "engine/scene/InterfaceChanges.h"
#include "engine/ui/CanvasWalk.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class ScrollRect final : public Component,
                         public IUILayoutController,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler,
                         public IScrollHandler {
    GS_COMPONENT(ScrollRect)
public:
    RectTransform* content() const { return mContent.Get(); }
    void SetContent(RectTransform* c) {
        mContent = c;
        InterfaceChanges::Raise();
    }
    RectTransform* viewport() const;
    void SetViewport(RectTransform* v) {
        mViewport = v;
        InterfaceChanges::Raise();
    }
    bool horizontal() const { return mHorizontal; }
    void SetHorizontal(bool v) { InterfaceChanges::Assign(mHorizontal, v); }
    bool vertical() const { return mVertical; }
    void SetVertical(bool v) { InterfaceChanges::Assign(mVertical, v); }
    bool inertia() const { return mInertia; }
    void SetInertia(bool v) { mInertia = v; }
    /// Fraction of the velocity left after one second.
    float decelerationRate() const { return mDecelerationRate; }
    void SetDecelerationRate(float r) { mDecelerationRate = r; }
    /// Canvas units per wheel notch.
    float scrollSensitivity() const { return mScrollSensitivity; }
    void SetScrollSensitivity(float s) { mScrollSensitivity = s; }
    Vector2 velocity() const { return mVelocity; }
    void StopMovement() { mVelocity = {0, 0}; }

    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 p);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float v);
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetVerticalNormalizedPosition(float v);
    /// Raised with the normalised position whenever the content moved.
    Event<Vector2>& onValueChanged() { return mOnValueChanged; }
    /// Moves the content by a canvas-space offset along the scrolling axes, kept in bounds.
    void ScrollBy(Vector2 canvasDelta) { MoveContent(canvasDelta); }
    /// Puts the content back inside the viewport's bounds (after its size changed).
    void ClampContent() { Clamp(); }

    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;
    void UpdateLayout(const UIFrame& frame) override;
    void LateUpdate() override;
    static const engine::ComponentFields& Fields();

private:
    /// Moves the content by a canvas-space offset (only along the scrolling axes), clamped.
    void MoveContent(Vector2 canvasDelta);
    void Clamp();
    float NormalizedOnAxis(int axis) const;
    void SetNormalizedOnAxis(int axis, float value);

    Ref<RectTransform> mContent;
    Ref<RectTransform> mViewport;
    bool mHorizontal = true;
    bool mVertical = true;
    bool mInertia = true;
    float mDecelerationRate = 0.135f;
    float mScrollSensitivity = 40;
    bool mDragging = false;
    Vector2 mVelocity{0, 0};
    Vector2 mLastDragDelta{0, 0};
    Event<Vector2> mOnValueChanged;
};

}  // namespace engine
