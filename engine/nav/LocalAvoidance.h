#pragma once
// Velocity-space avoidance between walkers (DetourCrowd's obstacle avoidance query): given
// where a walker wants to go and the walkers around it, the velocity closest to the wish that
// does not run into them within the time horizon. Walkers keep planning their own paths; this
// only bends the step they take each frame.
#include "engine/core/Math.h"

#include <memory>
#include <utility>
#include <vector>

class dtObstacleAvoidanceQuery;

namespace engine {

struct AvoidanceNeighbour {
    Vector3 position{0.f};
    Vector3 velocity{0.f};
    float radius = 0.5f;
};

class LocalAvoidance {
public:
    static constexpr int MAX_NEIGHBOURS = 8;

    LocalAvoidance();
    ~LocalAvoidance();
    LocalAvoidance(const LocalAvoidance&) = delete;
    LocalAvoidance& operator=(const LocalAvoidance&) = delete;

    static constexpr float MAX_HORIZON = 2.5f;

    /// The velocity to walk with. Only the MAX_NEIGHBOURS nearest neighbours count; a walker
    /// with none gets its desired velocity back. `horizon` (seconds, at most MAX_HORIZON) is how
    /// far ahead collisions count: a walker about to arrive should not shy away from whoever
    /// stands beyond its goal.
    Vector3 Steer(const Vector3& position, float radius, const Vector3& current,
                  const Vector3& desired, float maxSpeed,
                  const std::vector<AvoidanceNeighbour>& neighbours, float horizon = MAX_HORIZON);

private:
    dtObstacleAvoidanceQuery* mQuery = nullptr;
    std::vector<std::pair<float, size_t>> mPicked;  // squared distance, index
};

}  // namespace engine
