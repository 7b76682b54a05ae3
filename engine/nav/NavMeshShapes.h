#pragma once
// The shapes a navigation mesh is built from, on the ground plane (y = 0): walkable rectangles,
// and rectangles and circles that cut holes into them.
#include "engine/core/Math.h"

#include <vector>

namespace engine {

/// A rectangle centred at (center.x, center.z), size.x wide along its own x and size.y deep along
/// its own z, turned by yaw degrees about the vertical axis.
struct NavRect {
    Vector3 center{0.f};
    Vector2 size{1.f};
    float yaw = 0.f;
    /// The four corners on the ground plane, in order around the rectangle.
    std::vector<Vector3> Corners() const;
};

struct NavCircle {
    Vector3 center{0.f};
    float radius = 0.5f;
};

struct NavMeshSources {
    std::vector<NavRect> walkable;
    std::vector<NavRect> obstacleRects;
    std::vector<NavCircle> obstacleCircles;
};

}  // namespace engine
