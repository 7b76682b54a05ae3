#pragma once
// The player's steering as the world reads it. The on-screen joystick sits above the world: it
// implements this and registers itself when it is made, and the factory view, the avatar and
// the tap detector ask here. Until one registers (a world run without its interface) nobody
// steers.
#include "engine/core/Math.h"

namespace engine {
class Component;
}

class Steering {
public:
    /// The knob is past its dead zone.
    virtual bool IsMoving() const = 0;
    /// The movement vector, up to unit length.
    virtual engine::Vector2 MoveSpeed() const = 0;

    /// The registered steering while its component lives, else null.
    static Steering* Current();
    /// Makes the component, which must implement Steering, the current one.
    static void Register(engine::Component& component);

protected:
    ~Steering() = default;
};
