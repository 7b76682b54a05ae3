/*
 * Keeps the list of enabled canvases and converts between screen pixels, canvas units and world
 * positions. ScaleFactor is the base of it all: the canvas size, both point conversions and the
 * world frames divide or multiply by it. Canvases join the list in OnEnable and leave it in
 * OnDisable, which the destructor also runs.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Application.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/CanvasWalk.h"

#include <algorithm>

namespace engine {

namespace {
std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> canvases;
    return canvases;
}

// The walk keeps each label in the world by its transform's changes (CanvasWalk), so moving
// one is no change of the rest of the interface.
bool IsWorldLabel(const GameObject& go) {
    const Canvas* c = go.GetComponent<Canvas>();
    return c && c->enabled() && c->renderMode() == RenderMode::WorldSpace && c->isRootCanvas();
}
}  // namespace

// A disabled canvas above does not count, so switching off a parent canvas can make a nested one a
// root.
bool Canvas::isRootCanvas() const {
    for (Transform* t = transform()->parent(); t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<Canvas>(); c && c->enabled()) return false;
    return true;
}

// The origin is the pivot's place on the screen and the rectangle is relative to it, so the lower
// left corner lands on 0, 0 for any pivot: a 1080 x 2400 canvas with pivot 0.5 gets origin 540,
// 1200 and a rectangle starting at -540, -1200.
UIFrame Canvas::RootFrame() const {
    Vector2 size = CanvasSize();
    Vector2 pivot{0.5f, 0.5f};
    if (auto* rt = GetComponent<RectTransform>()) pivot = rt->pivot();
    UIFrame f;
    f.origin = size * pivot;
    f.rect = Rect(-pivot.x * size.x, -pivot.y * size.y, size.x, size.y);
    return f;
}

std::optional<UIFrame> Canvas::WorldFrame(float* depth) const {
    Camera* camera = Camera::main();
    if (!camera) return std::nullopt;
    return WorldFrame(camera->Projection(), camera->transform()->up(), depth);
}

std::optional<UIFrame> Canvas::WorldFrame(const ScreenProjection& camera, const Vector3& cameraUp,
                                          float* depth) const {
    Vector3 at = transform()->position();
    Vector3 screen = camera.WorldToScreenPoint(at);
    if (screen.z <= 0) return std::nullopt;
    // Screen pixels per canvas unit at that distance, measured along the camera's up axis.
    Vector3 above = camera.WorldToScreenPoint(at + cameraUp * mWorldScale);
    float pixels = glm::length(Vector2(above.x - screen.x, above.y - screen.y));
    // From pixels to units of the screen canvas: 3 pixels at a scale factor of 1.5 make 2 units,
    // so a label 100 wide covers 200 before its own scale.
    float units = pixels / ScaleFactor();
    Vector3 lossy = transform()->lossyScale();
    UIFrame f;
    // ScreenToCanvas expects y to run down, while the projected y runs up, hence the flip first.
    f.origin = ScreenToCanvas({screen.x, static_cast<float>(Screen::height()) - screen.y});
    f.scale = Vector2(units * lossy.x, units * lossy.y);
    Vector2 size{100, 100}, pivot{0.5f, 0.5f};
    if (auto* rt = GetComponent<RectTransform>()) {
        size = rt->sizeDelta();
        pivot = rt->pivot();
    }
    f.rect = Rect(-pivot.x * size.x, -pivot.y * size.y, size.x, size.y);
    if (depth) *depth = screen.z;
    return f;
}

float Canvas::ScaleFactor() {
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    // Without a screen size, 1 keeps the callers from dividing by zero. Otherwise a 2160 x 2880
    // screen gives min(2, 1.5) = 1.5, and so a canvas of 1440 x 1920.
    if (w <= 0 || h <= 0) return 1;
    return std::min(w / ReferenceWidth, h / ReferenceHeight);
}

Vector2 Canvas::CanvasSize() {
    float s = ScaleFactor();
    return {static_cast<float>(Screen::width()) / s, static_cast<float>(Screen::height()) / s};
}

Vector2 Canvas::ScreenToCanvas(Vector2 screen) {
    float s = ScaleFactor();
    return {screen.x / s, (static_cast<float>(Screen::height()) - screen.y) / s};
}

Vector2 Canvas::CanvasToScreen(Vector2 canvas) {
    float s = ScaleFactor();
    return {canvas.x * s, static_cast<float>(Screen::height()) - canvas.y * s};
}

// This is the live list: enabling or disabling a canvas while looping over it invalidates the
// iterators.
const std::vector<Canvas*>& Canvas::All() {
    return Registry();
}

void Canvas::ForceUpdateCanvases() {
    WalkCanvases(true);
}

Canvas::~Canvas() {
    OnDisable();  // a canvas destroyed without being disabled leaves the list too
}

void Canvas::OnEnable() {
    InterfaceChanges::SetPlacementFollowed(&IsWorldLabel);
    auto& all = Registry();
    // Enabling twice adds no second entry; a canvas enabled again after a disable goes to the end.
    if (std::find(all.begin(), all.end(), this) == all.end()) all.push_back(this);
}

void Canvas::OnDisable() {
    auto& all = Registry();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

const ComponentFields& Canvas::Fields() {
    static const ComponentFields table{
        {"sortingOrder", &Canvas::mSortingOrder},
        {"overrideSorting", &Canvas::mOverrideSorting},
        {"worldScale", &Canvas::mWorldScale},
        {"renderMode", &Canvas::mRenderMode,
         fields::Choice<RenderMode>{{"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay},
                                    {"WorldSpace", RenderMode::WorldSpace}}}};
    return table;
}

}  // namespace engine
