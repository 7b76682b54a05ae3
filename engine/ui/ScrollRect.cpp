/*
 * Scrolls a content rectangle under a viewport by comparing their canvas-space bounds and changing
 * the content's anchored position. Drag, wheel and coasting all go through MoveContent, which
 * moves, clamps and then raises the change event; the normalised setters compute a target position
 * directly. mVelocity links the phases: OnDrag builds it up, OnEndDrag keeps or drops it,
 * LateUpdate spends it and Clamp zeroes it on an axis that hits an edge.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/Canvas.h"

#include <cmath>

namespace engine {

namespace {
struct Bounds {
    Rect view, content;
};
// Returns false when the content or viewport is missing, and callers then leave everything as it
// is. The bounds are a snapshot, so measure again after moving the content.
bool Measure(const ScrollRect& s, Bounds& b) {
    RectTransform* content = s.content();
    RectTransform* view = s.viewport();
    if (!content || !view) return false;
    b.view = view->CanvasRect();
    b.content = content->CanvasRect();
    return true;
}
float Min(const Rect& r, int axis) {
    return axis == 0 ? r.x : r.y;
}
float Size(const Rect& r, int axis) {
    return axis == 0 ? r.width : r.height;
}
}  // namespace

RectTransform* ScrollRect::viewport() const {
    if (RectTransform* v = mViewport.Get()) return v;
    return GetComponent<RectTransform>();
}

float ScrollRect::NormalizedOnAxis(int axis) const {
    Bounds b;
    if (!Measure(*this, b)) return 0;
    float hidden = Size(b.content, axis) - Size(b.view, axis);
    // Nothing is hidden, so there is no range to divide by; the answer is just which side the
    // content's lower edge is on.
    if (hidden <= 0) return Min(b.view, axis) > Min(b.content, axis) ? 1.f : 0.f;
    // With the view starting at 0, 600 long, and the content at -300, 1600 long, 1000 is hidden
    // and the result is 0.3.
    return (Min(b.view, axis) - Min(b.content, axis)) / hidden;
}

Vector2 ScrollRect::normalizedPosition() const {
    return {NormalizedOnAxis(0), NormalizedOnAxis(1)};
}

// Inverse of NormalizedOnAxis, with the value limited to 0..1. It does not look at the horizontal
// and vertical flags, and it raises the event even if the position stays the same.
void ScrollRect::SetNormalizedOnAxis(int axis, float value) {
    Bounds b;
    if (!Measure(*this, b)) return;
    float hidden = Size(b.content, axis) - Size(b.view, axis);
    if (hidden <= 0) return;
    float desiredMin = Min(b.view, axis) - math::Clamp01(value) * hidden;
    Vector2 delta{0, 0};
    delta[axis] = desiredMin - Min(b.content, axis);
    RectTransform* content = mContent.Get();
    Transform* parent = content->transform()->parent();
    Vector2 scale = parent ? RectTransform::FrameOf(parent->gameObject()).scale : Vector2(1, 1);
    if (scale[axis] == 0) return;
    Vector2 p = content->anchoredPosition();
    // The offset is in canvas units but the anchored position is in the parent's, hence the
    // division by the parent's scale.
    p[axis] += delta[axis] / scale[axis];
    content->SetAnchoredPosition(p);
    mOnValueChanged.Invoke(normalizedPosition());
}

// Each axis raises its own event, so listeners can be called twice, the first time with only x
// updated.
void ScrollRect::SetNormalizedPosition(Vector2 p) {
    SetNormalizedOnAxis(0, p.x);
    SetNormalizedOnAxis(1, p.y);
}
void ScrollRect::SetHorizontalNormalizedPosition(float v) {
    SetNormalizedOnAxis(0, v);
}
void ScrollRect::SetVerticalNormalizedPosition(float v) {
    SetNormalizedOnAxis(1, v);
}

void ScrollRect::MoveContent(Vector2 canvasDelta) {
    RectTransform* content = mContent.Get();
    if (!content) return;
    if (!mHorizontal) canvasDelta.x = 0;
    if (!mVertical) canvasDelta.y = 0;
    if (canvasDelta == Vector2(0, 0)) return;
    Transform* parent = content->transform()->parent();
    Vector2 scale = parent ? RectTransform::FrameOf(parent->gameObject()).scale : Vector2(1, 1);
    Vector2 before = content->anchoredPosition();
    Vector2 p = before;
    for (int axis = 0; axis < 2; ++axis)
        if (scale[axis] != 0) p[axis] += canvasDelta[axis] / scale[axis];
    content->SetAnchoredPosition(p);
    // Clamp measures afresh, so the new position must be set before it runs.
    Clamp();
    // Compares with the position before the move, so pushing against an edge raises no event.
    if (content->anchoredPosition() != before) mOnValueChanged.Invoke(normalizedPosition());
}

// Shifts the content back on each scrolling axis without raising an event itself. With a view of 0
// to 600, content from 50 to 1650 shifts by -50.
void ScrollRect::Clamp() {
    Bounds b;
    if (!Measure(*this, b)) return;
    RectTransform* content = mContent.Get();
    Transform* parent = content->transform()->parent();
    Vector2 scale = parent ? RectTransform::FrameOf(parent->gameObject()).scale : Vector2(1, 1);
    Vector2 p = content->anchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
        if ((axis == 0 && !mHorizontal) || (axis == 1 && !mVertical) || scale[axis] == 0) continue;
        float viewMin = Min(b.view, axis), viewMax = viewMin + Size(b.view, axis);
        float contentMin = Min(b.content, axis), contentMax = contentMin + Size(b.content, axis);
        float shift = 0;
        // Must be tested first: short content also meets the edge conditions below and would come
        // to rest at the wrong end.
        if (Size(b.content, axis) <= Size(b.view, axis)) {
            // Shorter than the view: rests at the start (left edge, top edge).
            shift = axis == 0 ? viewMin - contentMin : viewMax - contentMax;
        } else if (contentMin > viewMin) {
            shift = viewMin - contentMin;
        } else if (contentMax < viewMax) {
            shift = viewMax - contentMax;
        }
        if (shift != 0) {
            p[axis] += shift / scale[axis];
            // Stops coasting on this axis only; the other one keeps its speed.
            mVelocity[axis] = 0;
        }
    }
    if (p != content->anchoredPosition()) content->SetAnchoredPosition(p);
}

void ScrollRect::OnBeginDrag(PointerEventData&) {
    // Holds back the coasting in LateUpdate while the pointer moves the content.
    mDragging = true;
    mVelocity = {0, 0};
}

void ScrollRect::OnDrag(PointerEventData& e) {
    float s = Canvas::ScaleFactor();
    Vector2 delta{e.delta.x / s, -e.delta.y / s};  // screen y grows downwards
    MoveContent(delta);
    float dt = Time::unscaledDeltaTime();
    if (dt > 0) {
        Vector2 v{mHorizontal ? delta.x / dt : 0, mVertical ? delta.y / dt : 0};
        // Averages old and new speed: 10 units in 0.02 s is 500 per second, so from rest the
        // velocity becomes 250, then 375 after a second equal frame.
        mVelocity = mVelocity * 0.5f + v * 0.5f;  // smooth out uneven frames
    }
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    mDragging = false;
    // With inertia the velocity is left for LateUpdate to use.
    if (!mInertia) mVelocity = {0, 0};
}

void ScrollRect::OnScroll(PointerEventData& e) {
    // Wheel away from the user shows what is above (vertical) or to the left (horizontal only).
    Vector2 delta{0, -e.scrollDelta * mScrollSensitivity};
    // The wheel scrolls sideways only when vertical scrolling is off; with both directions on it
    // moves the content vertically.
    if (!mVertical) delta = {e.scrollDelta * mScrollSensitivity, 0};
    MoveContent(delta);
}

void ScrollRect::UpdateLayout(const UIFrame&) {
    // Sizes may have changed since the last pass, so the bounds are enforced again on each one.
    Clamp();
}

void ScrollRect::LateUpdate() {
    if (mDragging || !mInertia) return;
    // The decay below never quite reaches zero, so speeds under 1 unit per second end the
    // coasting.
    if (glm::length(mVelocity) < 1) {
        mVelocity = {0, 0};
        return;
    }
    float dt = Time::unscaledDeltaTime();
    if (dt <= 0) return;
    // Raising the rate to dt makes the decay independent of the frame rate: at 0.135, a speed of
    // 1000 falls to 135 after one second, however many frames that took.
    mVelocity *= std::pow(mDecelerationRate, dt);
    MoveContent(mVelocity * dt);
}

const engine::ComponentFields& ScrollRect::Fields() {
    static const engine::ComponentFields table{
        {"content", &ScrollRect::mContent},
        {"viewport", &ScrollRect::mViewport},
        {"horizontal", &ScrollRect::mHorizontal},
        {"vertical", &ScrollRect::mVertical},
        {"inertia", &ScrollRect::mInertia},
        {"decelerationRate", &ScrollRect::mDecelerationRate},
        {"scrollSensitivity", &ScrollRect::mScrollSensitivity}};
    return table;
}

}  // namespace engine
