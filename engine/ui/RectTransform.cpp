/*
 * Works out where interface elements lie by composing frames from the root canvas down. FrameOf
 * climbs the parents recursively until it meets a root canvas or runs out of parents, and
 * ChildFrame applies one element's anchors, pivot, scale and turn on the way back. Nothing is
 * cached, so each query of a rectangle or position walks the whole chain again. UIFrame then
 * converts points between the element's local space and canvas space.
 */
#include "engine/ui/RectTransform.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/Canvas.h"

#include <cmath>

namespace engine {

Rect UIFrame::CanvasRect() const {
    Vector2 a = ToCanvas({rect.x, rect.y});
    Vector2 b = ToCanvas({rect.xMax(), rect.yMax()});
    // A negative scale can swap the corners, hence the min and max.
    Vector2 lo = glm::min(a, b), hi = glm::max(a, b);
    // Two opposite corners are not enough once turned: a centred 100 x 100 square at 45 degrees
    // has both at x = 0, and only the other two give its width of about 141.
    if (IsTurned()) {
        Vector2 c = ToCanvas({rect.x, rect.yMax()});
        Vector2 d = ToCanvas({rect.xMax(), rect.y});
        lo = glm::min(lo, glm::min(c, d));
        hi = glm::max(hi, glm::max(c, d));
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// Undoes ToCanvas in reverse order: origin, turn, then scale. A zero scale is replaced by a tiny
// one to avoid dividing by zero.
Vector2 UIFrame::ToLocal(Vector2 canvas) const {
    Vector2 s{scale.x != 0 ? scale.x : 1e-6f, scale.y != 0 ? scale.y : 1e-6f};
    Vector2 d = canvas - origin;
    d = {d.x * turn.x + d.y * turn.y, -d.x * turn.y + d.y * turn.x};  // turned back
    return d / s;
}

Vector2 RectTransform::TurnOf(const Transform* t) {
    const Quaternion& q = t->localRotation();
    // Returns exactly (1, 0) for no rotation, since IsTurned compares without a tolerance.
    if (q.x == 0 && q.y == 0 && q.z == 0) return {1, 0};
    Vector3 x = q * Vector3(1, 0, 0);
    float len = std::hypot(x.x, x.y);
    // The x axis points along z here, so it has no direction left in the plane.
    if (len < 1e-6f) return {1, 0};
    return {x.x / len, x.y / len};
}

Vector2 RectTransform::anchoredPosition() const {
    const Vector3& p = transform()->localPosition();
    return {p.x, p.y};
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
    Vector3 p = transform()->localPosition();
    transform()->SetLocalPosition({v.x, v.y, p.z});
}

// Solves ChildFrame's size formula for sizeDelta: under a parent 600 wide with anchors 0 and 1, a
// size of 900 needs a sizeDelta of 300.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    int i = static_cast<int>(axis);
    Transform* parent = transform()->parent();
    float parentSize = 0;
    if (parent) parentSize = FrameOf(parent->gameObject()).rect.size()[i];
    InterfaceChanges::Assign(mSizeDelta[i], size - parentSize * (mAnchorMax[i] - mAnchorMin[i]));
}

UIFrame RectTransform::ChildFrame(const UIFrame& parent, const RectTransform* child, Vector2 scale,
                                  Vector2 turn) {
    UIFrame f;
    // Adds the two angles through the cosine and sine sum formulas.
    f.turn = {parent.turn.x * turn.x - parent.turn.y * turn.y,
              parent.turn.x * turn.y + parent.turn.y * turn.x};
    if (!child) {  // a plain object fills its parent
        f.origin = parent.origin;
        f.scale = parent.scale * scale;
        f.rect = parent.rect;
        return f;
    }
    Vector2 pMin{parent.rect.x, parent.rect.y}, pSize{parent.rect.width, parent.rect.height};
    Vector2 size = pSize * (child->mAnchorMax - child->mAnchorMin) + child->mSizeDelta;
    // With stretched anchors the reference point lies between them at the pivot's fraction. For a
    // parent spanning -300 to 300, anchors 0 and 1 and pivot 0.5 give 0.
    Vector2 anchorRef = pMin + pSize * (child->mAnchorMin +
                                        (child->mAnchorMax - child->mAnchorMin) * child->mPivot);
    Vector2 pivotPos = anchorRef + child->anchoredPosition();
    // The origin uses the parent's scale and turn only, so an element's own scale and turn act
    // around its pivot.
    f.origin = parent.ToCanvas(pivotPos);
    f.scale = parent.scale * scale;
    f.rect = Rect(-child->mPivot.x * size.x, -child->mPivot.y * size.y, size.x, size.y);
    return f;
}

UIFrame RectTransform::FrameOf(const GameObject* go) {
    // A canvas that is not a root is placed like any other element.
    if (auto* canvas = go->GetComponent<Canvas>(); canvas && canvas->isRootCanvas()) {
        if (canvas->renderMode() == RenderMode::ScreenSpaceOverlay) return canvas->RootFrame();
        if (auto frame = canvas->WorldFrame()) return *frame;
        UIFrame nowhere;  // behind the camera or none: no room on the screen
        // The zero scale multiplies down to all descendants, so code dividing by a frame's scale
        // has to check for it.
        nowhere.scale = {0, 0};
        return nowhere;
    }
    Transform* parent = go->transform()->parent();
    UIFrame parentFrame;
    if (parent) {
        parentFrame = FrameOf(parent->gameObject());
    } else {  // outside any canvas: measure against a screen-sized one
        Vector2 size = Canvas::CanvasSize();
        parentFrame.origin = size * 0.5f;
        parentFrame.rect = Rect(-size.x / 2, -size.y / 2, size.x, size.y);
    }
    const Vector3& s = go->transform()->localScale();
    return ChildFrame(parentFrame, go->GetComponent<RectTransform>(), {s.x, s.y},
                      TurnOf(go->transform()));
}

UIFrame RectTransform::Frame() const {
    return FrameOf(gameObject());
}

Vector2 RectTransform::ScreenToLocalPoint(Vector2 screen) const {
    return Frame().ToLocal(Canvas::ScreenToCanvas(screen));
}

Vector2 RectTransform::ScreenPosition() const {
    return Canvas::CanvasToScreen(Frame().origin);
}

const ComponentFields& RectTransform::Fields() {
    // anchoredPosition needs the setter because it is stored in the Transform, not in a member.
    static const ComponentFields table{{"anchorMin", &RectTransform::mAnchorMin},
                                       {"anchorMax", &RectTransform::mAnchorMax},
                                       {"pivot", &RectTransform::mPivot},
                                       {"sizeDelta", &RectTransform::mSizeDelta},
                                       {"anchoredPosition", &RectTransform::SetAnchoredPosition}};
    return table;
}

}  // namespace engine
