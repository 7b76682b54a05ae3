#pragma once
// What the factory's camera must keep in view, as world points: the head of the gate queue
// with the text a paying visitor raises above it, the pad of the next floor to buy with its
// price label, and the label of every unlocked floor. The camera frames them; tools measure
// them on screen.
#include "engine/core/Math.h"

#include <optional>
#include <string>
#include <vector>

class BaseFactory;

struct FramingTarget {
    std::string name;
    int floorNum = 0;
    std::vector<engine::Vector3> points;
};

struct FramingTargets {
    std::optional<FramingTarget> gateHead;
    std::optional<FramingTarget> nextPad;
    std::vector<FramingTarget> floorLabels;
};

/// The targets of a factory view; labels are spread along the camera's right and up axes, as
/// they face the camera.
FramingTargets CollectFramingTargets(const BaseFactory& factory, const engine::Vector3& cameraRight,
                                     const engine::Vector3& cameraUp);

namespace Vornex::Mgrs::CameraFraming {
struct Request;
}

/// The camera manager's framing provider for the current factory view: the gate head first,
/// then the next pad, then the floor labels nearest the focus first, inside the main display's
/// free area. False while no factory view stands.
bool FillFactoryFraming(Vornex::Mgrs::CameraFraming::Request& request);
