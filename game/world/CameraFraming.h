#pragma once
// Where the camera stands so that what the player must see lies inside the part of the screen
// the interface leaves free, with the camera as close to its designed view of the avatar as
// that allows. Pure arithmetic on the camera's fixed rotation and lens, so it is tested without
// a scene.
#include "engine/core/Math.h"
#include "engine/core/Rect.h"
#include "engine/render/Lens.h"

#include <vector>

namespace Vornex::Mgrs::CameraFraming {

/// A group of world points that is kept in view together (a label's corners, the gate and the
/// text above it), or dropped together when the view cannot hold everything.
struct Goal {
    std::vector<engine::Vector3> points;
};

struct Request {
    engine::Quaternion rotation{1, 0, 0, 0};
    engine::Lens lens;
    int screenWidth = 1;
    int screenHeight = 1;
    /// The screen area the goals must fall in: pixels, origin top-left, y down.
    engine::Rect freeArea;
    /// What the view centres on (the avatar); it is always kept in view.
    engine::Vector3 focus{0};
    /// Goals in priority order: each is kept when it fits with those kept before it within
    /// maxDistance, and given up otherwise.
    std::vector<Goal> goals;
    /// Where the factory ends towards the camera (its entrance and exit): where the goals leave
    /// room, the view reaches down to these points and shows nothing in front of them, so a
    /// tall screen shows more of the floors rather than the ground before the factory.
    std::vector<engine::Vector3> front;
    /// The designed distance from the camera to the focus; the view never comes closer.
    float baseDistance = 10;
    /// The farthest the camera backs away to hold the goals.
    float maxDistance = 30;
};

struct Result {
    engine::Vector3 position{0};
    /// Distance from the camera to the focus along the camera's forward axis.
    float distance = 0;
    /// Whether each goal is in view, in the order of the request.
    std::vector<bool> kept;
    size_t goalsKept = 0;
};

Result Frame(const Request& request);

}  // namespace Vornex::Mgrs::CameraFraming
