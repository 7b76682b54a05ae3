#pragma once
// Effects that start from an interface element (flying coins from a reward button) travel with
// world positions: the point of the scene under the element's centre.
#include "engine/core/Math.h"

namespace engine {
class Component;
}

/// The world point under the centre of the element's rectangle; the origin without the element,
/// its rectangle or a scene camera.
engine::Vector3 UIWorldPos(const engine::Component* element);
