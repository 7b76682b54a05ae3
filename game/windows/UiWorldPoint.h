#pragma once
// The scene point under an interface element: its centre on the canvas, to the screen, then
// through the scene camera into the world. Rewards fly from there to the counters, which take
// their start in world space as the scene's cash piles give it.
#include "engine/core/Math.h"

namespace engine {
class Component;
}

engine::Vector3 UiWorldPoint(const engine::Component* element);
