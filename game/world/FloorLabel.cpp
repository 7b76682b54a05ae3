#include "game/world/FloorLabel.h"

#include "engine/core/Application.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/Util.h"
#include "game/world/BaseFloor.h"
#include "game/world/CameraMgr.h"
#include "game/world/InterfaceCover.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// The label keeps this share of the free area's smaller side off its edges, so a frame's
// rounding never lets it touch the interface.
constexpr float kClearMargin = 0.005f;

// The screen rectangle (origin top-left, y down) the canvas is drawn in at its position now.
std::optional<engine::Rect> DrawnRect(const engine::Canvas& canvas) {
    std::optional<engine::UIFrame> frame = canvas.WorldFrame();
    if (!frame) return std::nullopt;
    engine::Rect r = frame->CanvasRect();
    engine::Vector2 a = engine::Canvas::CanvasToScreen({r.xMin(), r.yMax()});
    engine::Vector2 b = engine::Canvas::CanvasToScreen({r.xMax(), r.yMin()});
    return engine::Rect(a.x, a.y, b.x - a.x, b.y - a.y);
}

// How far a span [lo, hi] must move to lie within [min, max]; an area narrower than the span
// centres it.
float ShiftInto(float lo, float hi, float min, float max) {
    if (hi - lo > max - min) return (min + max - lo - hi) * 0.5f;
    if (lo < min) return min - lo;
    if (hi > max) return max - hi;
    return 0;
}

}  // namespace

void FloorLabel::SetData(BaseFloor* floor) {
    mBaseFloor = floor;
    mFloorInfo = floor ? floor->mFloorInfo() : nullptr;
    mCountDown = std::make_unique<CountDown>(
        REFRESH_INTERVAL, [this] { FixedLogicUpdate(); }, std::string(TypeName()));
    // A view from the pool may come back nudged or hidden for the floor it showed before.
    mPlacement.reset();
    RestoreHome();
    SetHiddenByInterface(false);
    RefreshView();
}

void FloorLabel::SetInvisible() {
    Util::SetExpandActive(mUIContainer.Get(), false);
}

void FloorLabel::LogicUpdate() {
    if (mCountDown) mCountDown->Tick();
    KeepLegible();
}

void FloorLabel::KeepLegible() {
    engine::Camera* camera = engine::Camera::main();
    auto* cameras = Vornex::Mgrs::CameraMgr::Instance();
    if (!camera || cameras->mCameraBaseDis <= 0) return;
    float depth = camera->WorldToScreenPoint(transform()->position()).z;
    float grow = std::clamp(depth / (cameras->mCameraBaseDis * LEGIBLE_DEPTH_SHARE), 1.f, MAX_GROW);
    if (transform()->localScale().x != grow) transform()->SetLocalScale(engine::Vector3(grow));
}

void FloorLabel::LateUpdate() {
    // Cameras are brought to this frame's pose in an earlier late update (the brain is older
    // than any floor), so the label is placed against what is drawn.
    KeepClear();
}

void FloorLabel::KeepClear() {
    engine::GameObject* panel = mUIContainer.Get();
    engine::Canvas* canvas = GetComponent<engine::Canvas>();
    engine::Camera* camera = engine::Camera::main();
    if (!panel || !panel->activeInHierarchy() || !canvas || !camera) {
        mPlacement.reset();
        RestoreHome();
        SetHiddenByInterface(false);
        return;
    }
    const engine::Rect hudFree = HudFreeArea();
    engine::Vector2 size{100, 100}, pivot{0.5f, 0.5f};
    if (auto* rt = GetComponent<engine::RectTransform>()) {
        size = rt->sizeDelta();
        pivot = rt->pivot();
    }
    const ClearInputs inputs{camera,
                             camera->projectionVersion(),
                             hudFree,
                             engine::Screen::width(),
                             engine::Screen::height(),
                             canvas->worldScale(),
                             size,
                             pivot};
    // Placing it again from the same home under the same view would put it on the same spot;
    // moving it home and back would only count as a move for everyone who follows it.
    if (mPlacement && mPlacement->inputs == inputs &&
        !transform()->ChangedSince(mPlacement->stamp)) {
        SetHiddenByInterface(mPlacement->hidden);
        return;
    }
    Place(*canvas, *camera, hudFree);
    mPlacement = Placement{inputs, engine::Transform::changeStamp(), mHiddenByInterface};
}

void FloorLabel::Place(engine::Canvas& canvas, engine::Camera& camera,
                       const engine::Rect& hudFree) {
    RestoreHome();
    engine::Rect free = hudFree;
    const float margin = kClearMargin * std::min(free.width, free.height);
    free = engine::Rect(free.x + margin, free.y + margin, free.width - 2 * margin,
                        free.height - 2 * margin);
    std::optional<engine::Rect> drawn = DrawnRect(canvas);
    if (!drawn || free.width <= 0 || free.height <= 0) {
        SetHiddenByInterface(!drawn);
        return;
    }
    const engine::Rect r = *drawn;
    const float dx = ShiftInto(r.xMin(), r.xMax(), free.xMin(), free.xMax());
    const float dy = ShiftInto(r.yMin(), r.yMax(), free.yMin(), free.yMax());
    if (dx == 0 && dy == 0) {
        SetHiddenByInterface(false);
        return;
    }
    if (std::abs(dx) > MAX_NUDGE_SHARE * r.width || std::abs(dy) > MAX_NUDGE_SHARE * r.height) {
        SetHiddenByInterface(true);
        return;
    }
    // The same shift of the spot on screen, at the same depth: the screen's y runs up there.
    engine::Vector3 spot = camera.WorldToScreenPoint(transform()->position());
    spot.x += dx;
    spot.y -= dy;
    transform()->SetPosition(camera.ScreenToWorldPoint(spot));
    SetHiddenByInterface(false);
}

engine::Vector3 FloorLabel::HomePosition() const {
    const engine::Transform* parent = transform()->parent();
    const engine::Vector3 local = mHomeKnown ? mHomeLocal : transform()->localPosition();
    return parent ? parent->TransformPoint(local) : local;
}

bool FloorLabel::IsShown() const {
    const engine::GameObject* panel = mUIContainer.Get();
    const engine::Canvas* canvas = GetComponent<engine::Canvas>();
    return panel && panel->activeInHierarchy() && (!canvas || canvas->enabled());
}

std::vector<engine::Vector3> FloorLabel::CornersAt(const engine::Vector3& at,
                                                   const engine::Vector3& right,
                                                   const engine::Vector3& up) const {
    engine::Vector2 size{100, 100}, pivot{0.5f, 0.5f};
    float scale = 0.01f;
    if (auto* rt = GetComponent<engine::RectTransform>()) {
        size = rt->sizeDelta();
        pivot = rt->pivot();
    }
    if (auto* canvas = GetComponent<engine::Canvas>()) scale = canvas->worldScale();
    const engine::Vector3 lossy = transform()->lossyScale();
    const float width = size.x * scale * lossy.x, height = size.y * scale * lossy.y;
    std::vector<engine::Vector3> out;
    for (float fx : {-pivot.x, 1 - pivot.x})
        for (float fy : {-pivot.y, 1 - pivot.y})
            out.push_back(at + right * (fx * width) + up * (fy * height));
    return out;
}

void FloorLabel::RestoreHome() {
    if (!mHomeKnown) {
        mHomeLocal = transform()->localPosition();
        mHomeKnown = true;
    }
    if (transform()->localPosition() != mHomeLocal) transform()->SetLocalPosition(mHomeLocal);
}

void FloorLabel::SetHiddenByInterface(bool hidden) {
    mHiddenByInterface = hidden;
    if (auto* canvas = GetComponent<engine::Canvas>(); canvas && canvas->enabled() == hidden)
        canvas->SetEnabled(!hidden);
}

const engine::ComponentFields& FloorLabel::Fields() {
    static const engine::ComponentFields table{GS_FIELDS(FloorLabel, mUIContainer, mTxtCoin)};
    return table;
}
