#include "game/world/RobotCrowd.h"

#include "engine/core/EngineState.h"
#include "engine/core/Time.h"
#include "engine/nav/LocalAvoidance.h"
#include "engine/physics/CharacterController.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace {

// Walkers re-steer around their neighbours one frame in this many, each on its own frame, and
// keep their bend in between while their wish holds: avoidance is the crowd's dearest part.
constexpr int kSteerEvery = 3;
// A wish that turned more than this (cosine) or changed speed by more than this share is
// steered again at once: a walker rounding a corner must not walk on its old heading.
constexpr float kSameHeading = 0.995f;
constexpr float kSameSpeed = 0.05f;
// Room kept beyond touching when deciding that nobody is in the way.
constexpr float kClearance = 0.25f;

struct Walker {
    engine::Ref<engine::GameObject> object;
    engine::Vector3 velocity{0};
    // Where it stood when it last steered or stopped: a frame old at most, which is all the
    // avoidance needs, and it spares a world placement per pair.
    engine::Vector3 position{0};
    float radius = RobotCrowd::DEFAULT_RADIUS;
    int64_t cell = 0;
    unsigned serial = 0;  // join order: which frame of kSteerEvery is its own
    // The last wish that was steered, and what came of it.
    engine::Vector3 steeredWish{0};
    engine::Vector3 steered{0};
    bool hasSteered = false;
};

// The walkers in join order, found by object and by the grid cell they stand in (cells as wide
// as the neighbour range, so the nine around a walker hold every neighbour it can have).
struct Crowd {
    std::vector<Walker> walkers;
    std::unordered_map<const engine::GameObject*, size_t> index;
    std::unordered_map<int64_t, std::vector<size_t>> cells;
    unsigned nextSerial = 0;
    engine::LocalAvoidance avoidance;
    // Room kept from one walker's step to the next.
    std::vector<size_t> candidates;
    std::vector<engine::AvoidanceNeighbour> near;
};

// One crowd per engine context: a new game (or test) starts without the last one's walkers.
std::unique_ptr<Crowd> sCrowd;
engine::context::Mark sCrowdMark;

Crowd& TheCrowd() {
    if (!sCrowd) {
        sCrowd = std::make_unique<Crowd>();
        engine::context::AtEndOnce(sCrowdMark, [] { sCrowd.reset(); });
    }
    return *sCrowd;
}

int64_t CellAt(int64_t cx, int64_t cz) {
    return (cx << 32) ^ (cz & 0xffffffff);
}

int64_t CellOf(const engine::Vector3& p) {
    return CellAt(static_cast<int64_t>(std::floor(p.x / RobotCrowd::NEIGHBOUR_RANGE)),
                  static_cast<int64_t>(std::floor(p.z / RobotCrowd::NEIGHBOUR_RANGE)));
}

void Rebuild(Crowd& crowd) {
    crowd.index.clear();
    crowd.cells.clear();
    for (size_t i = 0; i < crowd.walkers.size(); ++i) {
        crowd.index[crowd.walkers[i].object.Get()] = i;
        crowd.cells[crowd.walkers[i].cell].push_back(i);
    }
}

/// Drops the walkers whose objects are gone (a scene torn down) or match `agent`.
void Prune(Crowd& crowd, const engine::GameObject* agent) {
    const size_t before = crowd.walkers.size();
    std::erase_if(crowd.walkers, [agent](const Walker& w) {
        return !w.object || (agent && w.object.Get() == agent);
    });
    if (crowd.walkers.size() != before) Rebuild(crowd);
}

void Place(Crowd& crowd, size_t i, const engine::Vector3& p) {
    Walker& w = crowd.walkers[i];
    w.position = p;
    const int64_t cell = CellOf(p);
    if (cell == w.cell) return;
    std::erase(crowd.cells[w.cell], i);
    w.cell = cell;
    crowd.cells[cell].push_back(i);
}

size_t Find(engine::GameObject* agent) {
    Crowd& crowd = TheCrowd();
    if (auto it = crowd.index.find(agent); it != crowd.index.end()) {
        if (crowd.walkers[it->second].object.Get() == agent) return it->second;
        // A new object where a gone one was: the list is stale.
        Prune(crowd, nullptr);
        if (auto again = crowd.index.find(agent); again != crowd.index.end()) return again->second;
    }
    Walker w;
    w.object = agent;
    w.position = agent->transform()->position();
    w.cell = CellOf(w.position);
    w.serial = crowd.nextSerial++;
    if (auto* controller = agent->GetComponent<engine::CharacterController>())
        w.radius = controller->radius();
    crowd.walkers.push_back(w);
    const size_t i = crowd.walkers.size() - 1;
    crowd.index[agent] = i;
    crowd.cells[w.cell].push_back(i);
    return i;
}

/// Fills crowd.near with the walkers within range of p other than `self`, in join order.
void FindNeighbours(Crowd& crowd, size_t self, const engine::Vector3& p) {
    std::vector<size_t>& candidates = crowd.candidates;
    candidates.clear();
    const auto cx = static_cast<int64_t>(std::floor(p.x / RobotCrowd::NEIGHBOUR_RANGE));
    const auto cz = static_cast<int64_t>(std::floor(p.z / RobotCrowd::NEIGHBOUR_RANGE));
    for (int64_t dx = -1; dx <= 1; ++dx)
        for (int64_t dz = -1; dz <= 1; ++dz)
            if (auto it = crowd.cells.find(CellAt(cx + dx, cz + dz)); it != crowd.cells.end())
                candidates.insert(candidates.end(), it->second.begin(), it->second.end());
    std::sort(candidates.begin(), candidates.end());
    std::vector<engine::AvoidanceNeighbour>& near = crowd.near;
    near.clear();
    for (size_t i : candidates) {
        const Walker& w = crowd.walkers[i];
        engine::GameObject* other = w.object.Get();
        if (i == self || !other || !other->activeInHierarchy()) continue;
        const engine::Vector3 q = w.position;
        const float dx = q.x - p.x;
        const float dz = q.z - p.z;
        if (dx * dx + dz * dz > RobotCrowd::NEIGHBOUR_RANGE * RobotCrowd::NEIGHBOUR_RANGE) continue;
        near.push_back({q, w.velocity, w.radius});
    }
}

/// Whether walking at `wish` for `horizon` seconds brings the walker near any neighbour going
/// on as it goes.
bool AnyoneInTheWay(const engine::Vector3& p, float radius, const engine::Vector3& wish,
                    float horizon, const std::vector<engine::AvoidanceNeighbour>& near) {
    for (const engine::AvoidanceNeighbour& n : near) {
        const engine::Vector2 r(n.position.x - p.x, n.position.z - p.z);
        const engine::Vector2 v(wish.x - n.velocity.x, wish.z - n.velocity.z);
        const float vv = glm::dot(v, v);
        const float t = vv > 1e-8f ? std::clamp(glm::dot(r, v) / vv, 0.f, horizon) : 0.f;
        const float reach = radius + n.radius + kClearance;
        const engine::Vector2 closest = r - v * t;
        if (glm::dot(closest, closest) < reach * reach) return true;
    }
    return false;
}

bool SameWish(const engine::Vector3& a, const engine::Vector3& b) {
    const float la = glm::length(a), lb = glm::length(b);
    if (la < 1e-5f || lb < 1e-5f) return la < 1e-5f && lb < 1e-5f;
    return glm::dot(a, b) / (la * lb) >= kSameHeading && std::fabs(la - lb) <= kSameSpeed * lb;
}

}  // namespace

engine::Vector3 RobotCrowd::Steer(engine::GameObject* agent, const engine::Vector3& desired,
                                  float toGoal) {
    if (!agent) return desired;
    Crowd& crowd = TheCrowd();
    const size_t self = Find(agent);
    const engine::Vector3 p = agent->transform()->position();
    Place(crowd, self, p);
    FindNeighbours(crowd, self, p);
    const std::vector<engine::AvoidanceNeighbour>& near = crowd.near;
    Walker& me = crowd.walkers[self];
    const float speed = glm::length(desired);
    const float horizon = speed > 0 ? toGoal / speed : 0.f;
    // Bodies that already overlap (two robots born on the same spot) are pushed apart, half the
    // overlap each frame, as the crowd's collision step does; avoidance alone cannot part them.
    engine::Vector3 push(0);
    const float dt = engine::Time::deltaTime();
    for (const engine::AvoidanceNeighbour& n : near) {
        engine::Vector3 away = p - n.position;
        away.y = 0;
        const float d = glm::length(away);
        const float overlap = me.radius + n.radius - d;
        if (overlap <= 0 || dt <= 0) continue;
        away = d > 1e-4f ? away / d : engine::Vector3(1, 0, 0);
        push += away * (0.5f * overlap / dt);
    }
    engine::Vector3 v = desired;
    const float h = std::clamp(horizon, 0.05f, engine::LocalAvoidance::MAX_HORIZON);
    if (!near.empty() && AnyoneInTheWay(p, me.radius, desired, h, near)) {
        const bool ownFrame = (engine::Time::frameCount() + me.serial) % kSteerEvery == 0;
        if (me.hasSteered && !ownFrame && SameWish(desired, me.steeredWish)) {
            v = me.steered;
        } else {
            v = crowd.avoidance.Steer(p, me.radius, me.velocity, desired, speed, near, horizon);
            me.steeredWish = desired;
            me.steered = v;
            me.hasSteered = true;
        }
    } else {
        me.hasSteered = false;
    }
    if (glm::length(push) > 0) {
        v += push;
        const float cap = std::max(speed, 0.5f);
        if (glm::length(v) > cap) v *= cap / glm::length(v);
    }
    me.velocity = v;
    return v;
}

void RobotCrowd::Stand(engine::GameObject* agent) {
    if (!agent) return;
    Crowd& crowd = TheCrowd();
    const size_t i = Find(agent);
    crowd.walkers[i].velocity = engine::Vector3(0);
    crowd.walkers[i].hasSteered = false;
    Place(crowd, i, agent->transform()->position());
}

void RobotCrowd::Remove(engine::GameObject* agent) {
    if (sCrowd) Prune(*sCrowd, agent);
}

void RobotCrowd::Clear() {
    sCrowd.reset();
}

int RobotCrowd::Count() {
    return sCrowd ? static_cast<int>(sCrowd->walkers.size()) : 0;
}
