/*
 * Computes a rectangle's ground corners by turning its half-size offsets about the vertical axis
 * and adding the center, whose height is dropped.
 */
#include "engine/nav/NavMeshShapes.h"

namespace engine {

std::vector<Vector3> NavRect::Corners() const {
    Quaternion turn = glm::angleAxis(yaw * math::Deg2Rad, math::Up());
    Vector3 half(size.x * 0.5f, 0.f, size.y * 0.5f);
    Vector3 c(center.x, 0.f, center.z);
    return {c + turn * Vector3(-half.x, 0, -half.z), c + turn * Vector3(-half.x, 0, half.z),
            c + turn * Vector3(half.x, 0, half.z), c + turn * Vector3(half.x, 0, -half.z)};
}

}  // namespace engine
