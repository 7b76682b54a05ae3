/*
 * Keeps the list of enabled cameras and works out what each one sees: its pixel size, its view and
 * the cached mapping from world to screen. Cameras enter the shared list when enabled and leave it
 * when disabled, and main() and allCameras() read from it. View() gathers pose, lens and size
 * afresh on each call, and Projection() compares that snapshot with the one it last used to decide
 * whether to rebuild. The rest ties prefab fields to the camera's members.
 */
#include "engine/render/Camera.h"

#include "engine/core/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Transform.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace engine {

Camera* Camera::main() {
    for (Camera* c : sEnabled)
        if (c->gameObject()->CompareTag(MainCameraTag)) return c;
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    // Sorts a copy, since sEnabled must stay in enabling order for main(). The stable sort keeps
    // that order among equal depths: depths 1, 0, 1 draw as the second, first, third camera.
    std::vector<Camera*> cameras = sEnabled;
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->mDepth < b->mDepth; });
    return cameras;
}

void Camera::OnDisable() {
    // The list holds plain pointers, so a camera has to leave it before it is destroyed.
    std::erase(sEnabled, this);
}

int Camera::pixelWidth() const {
    if (mTarget) return mTarget->width();
    // The fraction is cut off, so half of a 1081 pixel wide screen gives 540. The minimum of 1
    // keeps a very thin rectangle from giving aspect() a zero height to divide by, as
    // pixelHeight() does the same.
    return std::max(1, static_cast<int>(mRect.width * static_cast<float>(Screen::width())));
}

int Camera::pixelHeight() const {
    if (mTarget) return mTarget->height();
    return std::max(1, static_cast<int>(mRect.height * static_cast<float>(Screen::height())));
}

float Camera::aspect() const {
    return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
}

CameraView Camera::View() const {
    CameraView v;
    v.position = transform()->position();
    v.rotation = transform()->rotation();
    v.lens = mLens;
    v.pixelWidth = pixelWidth();
    v.pixelHeight = pixelHeight();
    return v;
}

namespace {
// Compares only what the mapping depends on; a new depth, background or culling mask does not
// force a rebuild.
bool SameView(const CameraView& a, const CameraView& b) {
    return a.position == b.position && a.rotation == b.rotation && a.lens == b.lens &&
           a.pixelWidth == b.pixelWidth && a.pixelHeight == b.pixelHeight;
}
}  // namespace

const ScreenProjection& Camera::Projection() const {
    CameraView view = View();
    // The cached view and projection are set together, so testing mProjection first makes it valid
    // to read mProjectedView.
    if (!mProjection || !SameView(*mProjectedView, view)) {
        mProjection.emplace(view);
        mProjectedView = view;
        // The counter is shared by all cameras, so no two projections carry the same number: if
        // camera A takes 1 and camera B takes 2, A gets 3 after it moves.
        mProjectionVersion = ++sProjectionVersions;
    }
    // The reference points into this camera's cache, so a later call that rebuilds replaces what
    // it refers to.
    return *mProjection;
}

// These keys match the lens entries in Camera::Fields, so a renamed or added lens field has to
// change in both places.
void ReadLens(const nlohmann::json& fields, Lens& lens, const PrefabContext& context) {
    prefab::Read(fields, "orthographic", lens.orthographic, context);
    prefab::Read(fields, "fieldOfView", lens.fieldOfView, context);
    prefab::Read(fields, "orthographicSize", lens.orthographicSize, context);
    prefab::Read(fields, "nearClipPlane", lens.nearClipPlane, context);
    prefab::Read(fields, "farClipPlane", lens.farClipPlane, context);
}

// The table is built on the first call and then shared by every camera. Most entries point
// straight at a member; "rect" goes through ReadRect because its array needs checking first.
const ComponentFields& Camera::Fields() {
    static const ComponentFields table{
        {"orthographic", fields::Nested(&Camera::mLens, &Lens::orthographic)},
        {"fieldOfView", fields::Nested(&Camera::mLens, &Lens::fieldOfView)},
        {"orthographicSize", fields::Nested(&Camera::mLens, &Lens::orthographicSize)},
        {"nearClipPlane", fields::Nested(&Camera::mLens, &Lens::nearClipPlane)},
        {"farClipPlane", fields::Nested(&Camera::mLens, &Lens::farClipPlane)},
        {"depth", &Camera::mDepth},
        {"clearFlags", fields::Nested(&Camera::mBackground, &Background::clear),
         fields::Choice<CameraClear>{{"Gradient", CameraClear::Gradient},
                                     {"SolidColor", CameraClear::SolidColor},
                                     {"DepthOnly", CameraClear::DepthOnly},
                                     {"Nothing", CameraClear::Nothing}}},
        {"backgroundColor", fields::Nested(&Camera::mBackground, &Background::color)},
        {"skyZenith", fields::Nested(&Camera::mBackground, &Background::zenith)},
        {"skyHorizon", fields::Nested(&Camera::mBackground, &Background::horizon)},
        {"cullingMask", &Camera::mCullingMask},
        {"rect", &Camera::ReadRect}};
    return table;
}

void Camera::ReadRect(const nlohmann::json& fields, PrefabContext& context) {
    // at() throws when the key is missing, so this must be called only for fields that contain
    // "rect".
    const nlohmann::json& rect = fields.at("rect");
    // The size is checked before the elements are read. [0, 0.5, 1, 0.5] sets x 0, y 0.5, width 1
    // and height 0.5; a wrong count or a non-number reports an error and leaves mRect as it was.
    if (rect.is_array() && rect.size() == 4 &&
        std::all_of(rect.begin(), rect.end(), [](auto& v) { return v.is_number(); }))
        mRect = {rect[0].get<float>(), rect[1].get<float>(), rect[2].get<float>(),
                 rect[3].get<float>()};
    else
        context.ReportError("rect must be [x, y, width, height] in 0..1");
}

}  // namespace engine
