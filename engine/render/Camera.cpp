/*
 * Tracks the enabled cameras and works out what each one draws into. OnEnable and OnDisable
 * maintain the shared list sEnabled, which main and allCameras read. The pixel size comes from the
 * target texture or else from the viewport's share of the screen, and View gathers it with the
 * pose and lens. Deserialize fills the settings from prefab fields.
 */
#include "engine/render/Camera.h"

#include "engine/core/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Transform.h"

#include <algorithm>

namespace engine {

// Searches in enabling order, not by depth. Disabling and enabling a camera again moves it to the
// end, so another one with the tag can take its place.
Camera* Camera::main() {
    for (Camera* c : sEnabled)
        if (c->gameObject()->CompareTag(MainCameraTag)) return c;
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    // Sorts a copy, because main depends on the enabling order of sEnabled. The stable sort keeps
    // that order among equal depths: A, B, C with depths 1, 0, 1 come out as B, A, C.
    std::vector<Camera*> cameras = sEnabled;
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->mDepth < b->mDepth; });
    return cameras;
}

void Camera::OnDisable() {
    std::erase(sEnabled, this);
}

int Camera::pixelWidth() const {
    if (mTarget) return mTarget->width();
    // A rect width of 0.5 on a 1080 pixel screen gives 540. Fractions are cut off, and the minimum
    // of 1 keeps a tiny or empty viewport from making aspect divide by zero.
    return std::max(1, static_cast<int>(mRect.width * static_cast<float>(Screen::width())));
}

int Camera::pixelHeight() const {
    if (mTarget) return mTarget->height();
    return std::max(1, static_cast<int>(mRect.height * static_cast<float>(Screen::height())));
}

float Camera::aspect() const {
    return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
}

// Gathered anew on each call, so the point conversions that use it follow the camera's current
// transform and lens.
CameraView Camera::View() const {
    CameraView v;
    v.position = transform()->position();
    v.rotation = transform()->rotation();
    v.lens = mLens;
    v.pixelWidth = pixelWidth();
    v.pixelHeight = pixelHeight();
    return v;
}

void ReadLens(const nlohmann::json& fields, Lens& lens, const PrefabContext& context) {
    prefab::Read(fields, "orthographic", lens.orthographic, context);
    prefab::Read(fields, "fieldOfView", lens.fieldOfView, context);
    prefab::Read(fields, "orthographicSize", lens.orthographicSize, context);
    prefab::Read(fields, "nearClipPlane", lens.nearClipPlane, context);
    prefab::Read(fields, "farClipPlane", lens.farClipPlane, context);
}

void Camera::Deserialize(const nlohmann::json& fields, PrefabContext& context) {
    ReadLens(fields, mLens, context);
    prefab::Read(fields, "depth", mDepth, context);
    std::string clear;
    // The names are matched exactly, including case. An unknown one is reported and the clear mode
    // stays as it was.
    if (prefab::Read(fields, "clearFlags", clear, context)) {
        if (clear == "Gradient")
            mBackground.clear = CameraClear::Gradient;
        else if (clear == "SolidColor")
            mBackground.clear = CameraClear::SolidColor;
        else if (clear == "DepthOnly")
            mBackground.clear = CameraClear::DepthOnly;
        else if (clear == "Nothing")
            mBackground.clear = CameraClear::Nothing;
        else
            context.ReportError(
                "clearFlags must be Gradient, SolidColor, DepthOnly or Nothing, not " + clear);
    }
    // The colours are read whatever the clear mode is, so a later change of mode finds them in
    // place.
    prefab::ReadColor(fields, "backgroundColor", mBackground.color, context);
    prefab::ReadColor(fields, "skyZenith", mBackground.zenith, context);
    prefab::ReadColor(fields, "skyHorizon", mBackground.horizon, context);
    prefab::Read(fields, "cullingMask", mCullingMask, context);
    if (auto it = fields.find("rect"); it != fields.end()) {
        // All four entries are checked before any is used, since get<float> throws on a string.
        // [0, 0, 0.5, 1] takes half the screen's width, while an array of three is reported and
        // leaves the old rectangle in place.
        if (it->is_array() && it->size() == 4 &&
            std::all_of(it->begin(), it->end(), [](auto& v) { return v.is_number(); }))
            mRect = {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>(),
                     (*it)[3].get<float>()};
        else
            context.ReportError("rect must be [x, y, width, height] in 0..1");
    }
}

}  // namespace engine
