/*
 * Bends a wished velocity around nearby walkers by loading them as circles into a Detour obstacle
 * query and sampling candidate velocities against it. The query is allocated once and refilled by
 * every steering call that gets past the early exit, so no obstacle carries over from one walker
 * to the next. The query and the pick list are shared scratch state, so one instance must not
 * steer from two threads at once.
 */
#include "engine/nav/LocalAvoidance.h"

#include <recastnavigation/DetourObstacleAvoidance.h>

#include <algorithm>

namespace engine {

namespace {
dtObstacleAvoidanceParams Params() {
    // The crowd's "good quality" preset: smooth enough for 80 walkers, cheap enough per frame.
    dtObstacleAvoidanceParams p{};
    p.velBias = 0.4f;
    p.weightDesVel = 2.0f;
    p.weightCurVel = 0.75f;
    p.weightSide = 0.75f;
    p.weightToi = 2.5f;
    p.horizTime = 2.5f;
    p.gridSize = 33;
    p.adaptiveDivs = 7;
    p.adaptiveRings = 2;
    p.adaptiveDepth = 3;
    return p;
}
}  // namespace

LocalAvoidance::LocalAvoidance() : mQuery(dtAllocObstacleAvoidanceQuery()) {
    // Room for 8 circles and no wall segments, so only walkers can bend the velocity.
    if (mQuery) mQuery->init(MAX_NEIGHBOURS, 0);
}

LocalAvoidance::~LocalAvoidance() {
    dtFreeObstacleAvoidanceQuery(mQuery);
}

Vector3 LocalAvoidance::Steer(const Vector3& position, float radius, const Vector3& current,
                              const Vector3& desired, float maxSpeed,
                              const std::vector<AvoidanceNeighbour>& neighbours, float horizon) {
    // Here the wish comes back unchanged, height included and not capped to maxSpeed; the sampled
    // result below has height 0.
    if (!mQuery || neighbours.empty() || maxSpeed <= 0) return desired;
    auto ground = [&](const AvoidanceNeighbour& n) {
        const float dx = n.position.x - position.x;
        const float dz = n.position.z - position.z;
        return dx * dx + dz * dz;
    };
    // The nearest ones, nearest first when there are too many; picked by index, so a crowd's
    // list is neither copied nor reordered.
    mPicked.resize(neighbours.size());
    for (size_t i = 0; i < neighbours.size(); ++i) mPicked[i] = {ground(neighbours[i]), i};
    if (neighbours.size() > MAX_NEIGHBOURS) {
        // With 20 neighbours only the first 8 places get sorted, and the resize drops the other
        // 12.
        std::partial_sort(mPicked.begin(), mPicked.begin() + MAX_NEIGHBOURS, mPicked.end(),
                          [](const auto& a, const auto& b) { return a.first < b.first; });
        mPicked.resize(MAX_NEIGHBOURS);
    }
    mQuery->reset();
    for (const auto& [distance, i] : mPicked) {
        const AvoidanceNeighbour& n = neighbours[i];
        const float pos[3] = {n.position.x, 0, n.position.z};
        const float vel[3] = {n.velocity.x, 0, n.velocity.z};
        // The neighbour's actual velocity also stands in for its desired one, since its own wish
        // is not known here.
        mQuery->addCircle(pos, n.radius, vel, vel);
    }
    const float pos[3] = {position.x, 0, position.z};
    const float vel[3] = {current.x, 0, current.z};
    const float dvel[3] = {desired.x, 0, desired.z};
    float out[3] = {0, 0, 0};
    dtObstacleAvoidanceParams params = Params();
    // Detour divides by the horizon, so the lower bound keeps a horizon of 0 from dividing by
    // zero.
    params.horizTime = std::clamp(horizon, 0.05f, MAX_HORIZON);
    mQuery->sampleVelocityAdaptive(pos, radius, maxSpeed, vel, dvel, out, &params);
    return {out[0], 0, out[2]};
}

}  // namespace engine
