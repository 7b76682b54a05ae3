#pragma once
// The rectangle of an interface element, kept next to the object's Transform. Canvas space has its
// origin at the bottom-left corner of the canvas and y growing upwards, in reference pixels of
// the 1080 x 1920 canvas. Anchors and pivot are fractions of the parent's rectangle ((0, 0) its
// lower-left corner); the anchored position is the Transform's local x and y, so moving or
// scaling the Transform (tweens, window animations) moves or scales the element.
// An object without a RectTransform under a canvas fills its parent's rectangle.
#include "engine/core/Math.h"
#include "engine/core/Rect.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentFields.h"
#include "engine/scene/InterfaceChanges.h"

namespace engine {

/// Where an element lies in canvas space: canvas point = origin + turn(scale * local point),
/// where local points are relative to the element's pivot and `rect` is its rectangle in them,
/// and the turn is the rotation about z of the element and its parents (a prize wheel).
struct UIFrame {
    Vector2 origin{0, 0};
    Vector2 scale{1, 1};
    Rect rect;           // local, y up, (x, y) the lower-left corner
    Vector2 turn{1, 0};  // cosine and sine of the turn, counter-clockwise
    bool IsTurned() const { return turn.x != 1 || turn.y != 0; }
    /// The canvas rectangle it covers (the bounds of its corners when turned).
    Rect CanvasRect() const;
    Vector2 ToCanvas(Vector2 local) const { return origin + Turn(scale * local); }
    Vector2 ToLocal(Vector2 canvas) const;
    Vector2 Turn(Vector2 v) const {
        return {v.x * turn.x - v.y * turn.y, v.x * turn.y + v.y * turn.x};
    }
};

class RectTransform final : public Component {
    GS_COMPONENT(RectTransform)
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };

    const Vector2& anchorMin() const { return mAnchorMin; }
    void SetAnchorMin(Vector2 v) { InterfaceChanges::Assign(mAnchorMin, v); }
    const Vector2& anchorMax() const { return mAnchorMax; }
    void SetAnchorMax(Vector2 v) { InterfaceChanges::Assign(mAnchorMax, v); }
    const Vector2& pivot() const { return mPivot; }
    void SetPivot(Vector2 v) { InterfaceChanges::Assign(mPivot, v); }
    const Vector2& sizeDelta() const { return mSizeDelta; }
    void SetSizeDelta(Vector2 v) { InterfaceChanges::Assign(mSizeDelta, v); }
    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 v);
    /// Both anchors at once (a point when min equals max, a stretch otherwise).
    void SetAnchors(Vector2 min, Vector2 max) {
        InterfaceChanges::Assign(mAnchorMin, min);
        InterfaceChanges::Assign(mAnchorMax, max);
    }
    /// Changes sizeDelta so the rectangle has that size on the axis with the current anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    /// The rectangle relative to the pivot, in the element's own (unscaled) units.
    Rect rect() const { return Frame().rect; }
    /// The rectangle in canvas space (scales of the parents applied).
    Rect CanvasRect() const { return Frame().CanvasRect(); }
    UIFrame Frame() const;
    /// A screen point (pixels, top-left origin) in the element's local space (relative to its
    /// pivot, y up): where a joystick's knob goes under the finger.
    Vector2 ScreenToLocalPoint(Vector2 screen) const;
    /// Where the element's pivot is on the screen, in pixels (top-left origin): where an effect
    /// aimed at an interface icon flies to.
    Vector2 ScreenPosition() const;

    static const engine::ComponentFields& Fields();
    bool MakesInterfaceElement() const override { return true; }

    /// The frame of a child placed by `child` (null: the parent's rectangle is filled) inside
    /// `parent`, given the child's Transform scale.
    static UIFrame ChildFrame(const UIFrame& parent, const RectTransform* child, Vector2 scale,
                              Vector2 turn = {1, 0});
    /// Cosine and sine of the transform's own turn about its z axis.
    static Vector2 TurnOf(const Transform* t);
    /// The frame of any object under a canvas (a screen-sized canvas frame when none is above).
    static UIFrame FrameOf(const GameObject* go);

private:
    Vector2 mAnchorMin{0.5f, 0.5f};
    Vector2 mAnchorMax{0.5f, 0.5f};
    Vector2 mPivot{0.5f, 0.5f};
    Vector2 mSizeDelta{100, 100};
};

}  // namespace engine
