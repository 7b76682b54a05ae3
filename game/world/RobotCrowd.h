#pragma once
// The walkers that give way to one another: each robot's step is bent around the robots near
// it (walking or standing in a queue or at a show), so a full factory does not walk through
// itself. A robot joins when it first walks and leaves when it goes back to the pool; each engine
// context has a crowd of its own.
#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

class RobotCrowd {
public:
    /// Neighbours farther than this (centre to centre) are not considered.
    static constexpr float NEIGHBOUR_RANGE = 3.f;
    static constexpr float DEFAULT_RADIUS = 0.35f;

    /// The velocity the walker takes this frame instead of `desired`, with `toGoal` units left
    /// to walk; remembered as its velocity for the others.
    static engine::Vector3 Steer(engine::GameObject* agent, const engine::Vector3& desired,
                                 float toGoal);
    /// The walker stands still (the others steer round it).
    static void Stand(engine::GameObject* agent);
    static void Remove(engine::GameObject* agent);
    static void Clear();
    static int Count();
};
