#pragma once
// What the factory's camera must keep in view, as world points: the gate (its booth, posts and
// lintel) with the head of its queue and the text a paying visitor raises above it, the pad of the
// next floor to buy with its price label, and the label of every unlocked floor. The camera frames
// them; tools measure them on screen.
#include "engine/core/Math.h"

#include <optional>
#include <string>
#include <vector>

class BaseFactory;

struct FramingTarget {
    std::string name;
    int floorNum = 0;
    std::vector<engine::Vector3> points;
    /// False for a label the interface hides this frame (its spot is deep under it).
    bool shown = true;
};

struct FramingTargets {
    std::optional<FramingTarget> gateHead;
    std::optional<FramingTarget> nextPad;
    std::vector<FramingTarget> floorLabels;
    /// The price labels of the bare stages above the next floor to buy. The camera does not
    /// back away for them; each label keeps itself clear of the interface.
    std::vector<FramingTarget> stageLabels;
};

/// Where a label is taken to stand: at its own spot, which the camera frames, or where it is
/// drawn this frame, nudged clear of the interface.
enum class LabelSpot { Home, Drawn };

/// The targets of a factory view; labels are spread along the camera's right and up axes, as
/// they face the camera.
FramingTargets CollectFramingTargets(const BaseFactory& factory, const engine::Vector3& cameraRight,
                                     const engine::Vector3& cameraUp,
                                     LabelSpot spot = LabelSpot::Home);

namespace Vornex::Mgrs::CameraFraming {
struct Request;
}

/// The camera manager's framing provider for the current factory view: the gate head first,
/// then the next pad, then the floor labels nearest the focus first, inside the main display's
/// free area. False while no factory view stands.
bool FillFactoryFraming(Vornex::Mgrs::CameraFraming::Request& request);
