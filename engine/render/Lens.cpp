/*
 * Turns a camera's pose, lens and pixel size into view and projection matrices, and maps points
 * between the screen and the world. ViewProjection keeps recent products per thread, keyed by the
 * exact bits of its inputs. ScreenProjection copies what it needs from one view, so later changes
 * to that view do not reach it.
 */
#include "engine/render/Lens.h"

#include <glm/gtc/matrix_transform.hpp>

#include <array>
#include <cstring>

namespace engine {

namespace {

// A view by the bits of what its matrices are made of: equal keys give equal matrices.
struct ViewKey {
    // Eleven values are used and the twelfth stays 0, so the byte comparison reads nothing unset.
    std::array<float, 12> values{};
    std::array<int, 3> whole{};

    // Anything that comes to affect either matrix must be added here, or a changed view would get
    // an old product back.
    explicit ViewKey(const CameraView& v)
        : values{v.position.x,         v.position.y,        v.position.z,
                 v.rotation.w,         v.rotation.x,        v.rotation.y,
                 v.rotation.z,         v.lens.fieldOfView,  v.lens.orthographicSize,
                 v.lens.nearClipPlane, v.lens.farClipPlane, 0},
          whole{v.lens.orthographic ? 1 : 0, v.pixelWidth, v.pixelHeight} {}
    // Comparing bits treats 0 and -0 as different, which costs only a recalculation.
    bool operator==(const ViewKey& o) const {
        return std::memcmp(values.data(), o.values.data(), sizeof(values)) == 0 && whole == o.whole;
    }
};

// An unused slot holds the key of a default view beside an identity matrix, so `used` keeps a real
// default view from matching it.
struct RememberedView {
    ViewKey key{CameraView{}};
    Matrix4 viewProjection{1.f};
    bool used = false;
};

}  // namespace

float CameraView::Aspect() const {
    return pixelHeight > 0 ? static_cast<float>(pixelWidth) / static_cast<float>(pixelHeight) : 1.f;
}

Matrix4 CameraView::ViewMatrix() const {
    // The rotation is normalised because a quaternion of another length would not give a pure
    // rotation.
    Matrix4 world = glm::translate(Matrix4(1), position) * glm::mat4_cast(glm::normalize(rotation));
    return glm::inverse(world);
}

Matrix4 CameraView::ProjectionMatrix() const {
    float aspect = Aspect();
    if (lens.orthographic) {
        // For size 5 on 1920 x 1080, the half width is 5 * 1.78 = 8.9.
        float h = lens.orthographicSize, w = h * aspect;
        return glm::orthoLH_NO(-w, w, -h, h, lens.nearClipPlane, lens.farClipPlane);
    }
    return glm::perspectiveLH_NO(lens.fieldOfView * math::Deg2Rad, aspect, lens.nearClipPlane,
                                 lens.farClipPlane);
}

Matrix4 CameraView::ViewProjection() const {
    // A handful covers the main camera, the shadow's and the interface's within one frame.
    thread_local std::array<RememberedView, 4> remembered;
    thread_local size_t next = 0;
    const ViewKey key(*this);
    for (const RememberedView& r : remembered)
        if (r.used && r.key == key) return r.viewProjection;
    RememberedView& slot = remembered[next];
    // Slots are refilled in turn, so a fifth different view replaces the oldest stored one.
    next = (next + 1) % remembered.size();
    slot = {key, ProjectionMatrix() * ViewMatrix(), true};
    return slot.viewProjection;
}

Vector3 CameraView::ScreenToWorldPoint(const Vector3& screen) const {
    // Normalised device x, y of the pixel, then the view-space point at the requested depth.
    float nx = 2 * screen.x / static_cast<float>(pixelWidth) - 1;
    float ny = 2 * screen.y / static_cast<float>(pixelHeight) - 1;
    Vector3 local;
    if (lens.orthographic) {
        local = {nx * lens.orthographicSize * Aspect(), ny * lens.orthographicSize, screen.z};
    } else {
        // The half height of the view at distance 1: about 0.577 for 60 degrees, so 5.77 at depth
        // 10.
        float t = std::tan(lens.fieldOfView * math::Deg2Rad / 2);
        local = {nx * t * Aspect() * screen.z, ny * t * screen.z, screen.z};
    }
    return position + glm::normalize(rotation) * local;
}

Vector3 CameraView::WorldToScreenPoint(const Vector3& world) const {
    return ScreenProjection(*this).WorldToScreenPoint(world);
}

ScreenProjection::ScreenProjection(const CameraView& view)
    : viewProjection(view.ViewProjection()),
      toLocal(glm::inverse(glm::normalize(view.rotation))),
      position(view.position),
      pixelWidth(view.pixelWidth),
      pixelHeight(view.pixelHeight) {}

Vector3 ScreenProjection::WorldToScreenPoint(const Vector3& world) const {
    Vector4 clip = viewProjection * Vector4(world, 1);
    Vector3 local = toLocal * (world - position);
    // In perspective, w is 0 for points level with the camera, where no pixel exists; the depth is
    // still returned.
    if (std::fabs(clip.w) < 1e-12f) return {0, 0, local.z};
    float nx = clip.x / clip.w, ny = clip.y / clip.w;
    // Points behind a perspective camera still get a pixel, mirrored, so callers need to check
    // that z is positive.
    return {(nx + 1) / 2 * static_cast<float>(pixelWidth),
            (ny + 1) / 2 * static_cast<float>(pixelHeight), local.z};
}

}  // namespace engine
