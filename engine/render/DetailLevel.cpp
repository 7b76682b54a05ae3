#include "engine/render/DetailLevel.h"

#include "engine/render/MeshData.h"

#include <algorithm>
#include <cmath>

namespace engine {

float PixelRadius(const CameraView& view, const BoundingSphere& sphere) {
    const float halfHeight = static_cast<float>(std::max(view.pixelHeight, 1)) * 0.5f;
    if (view.lens.orthographic)
        return sphere.radius / std::max(view.lens.orthographicSize, 1e-6f) * halfHeight;
    const Vector3 forward = glm::normalize(view.rotation) * Vector3(0, 0, 1);
    // The nearest point of the sphere sets its size; one that reaches the near plane counts as
    // standing on it.
    const float depth = std::max(glm::dot(sphere.centre - view.position, forward) - sphere.radius,
                                 std::max(view.lens.nearClipPlane, 1e-3f));
    const float tanHalf = std::tan(view.lens.fieldOfView * math::Deg2Rad * 0.5f);
    return sphere.radius / (depth * std::max(tanHalf, 1e-6f)) * halfHeight;
}

int DetailLevelFor(float pixelRadius, float tolerance, int levels) {
    constexpr float kPi = 3.14159265358979f;
    // A chord of a circle of radius r spanning 2π/n leaves the circle by r (1 - cos(π/n)).
    for (int level = levels - 1; level > 0; --level) {
        const float n = static_cast<float>(PrimitiveSegments(level));
        if (pixelRadius * (1 - std::cos(kPi / n)) <= tolerance) return level;
    }
    return 0;
}

}  // namespace engine
