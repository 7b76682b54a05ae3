#include "game/world/RobotCrowd.h"

#include "engine/core/Time.h"
#include "engine/nav/LocalAvoidance.h"
#include "engine/physics/CharacterController.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

#include <algorithm>
#include <vector>

namespace {
struct Walker {
    engine::Ref<engine::GameObject> object;
    engine::Vector3 velocity{0};
    // Where it stood when it last steered or stopped: a frame old at most, which is all the
    // avoidance needs, and it spares a world placement per pair.
    engine::Vector3 position{0};
    float radius = RobotCrowd::DEFAULT_RADIUS;
};

std::vector<Walker>& Walkers() {
    static std::vector<Walker> walkers;
    return walkers;
}

engine::LocalAvoidance& Avoidance() {
    static engine::LocalAvoidance avoidance;
    return avoidance;
}

Walker& Find(engine::GameObject* agent) {
    auto& walkers = Walkers();
    // Walkers whose objects are gone (a scene torn down) drop out on the way.
    std::erase_if(walkers, [](const Walker& w) { return !w.object; });
    for (Walker& w : walkers)
        if (w.object.Get() == agent) return w;
    Walker w;
    w.object = agent;
    w.position = agent->transform()->position();
    if (auto* controller = agent->GetComponent<engine::CharacterController>())
        w.radius = controller->radius();
    walkers.push_back(w);
    return walkers.back();
}

void SetStanding(engine::GameObject* agent, bool standing) {
    if (auto* controller = agent->GetComponent<engine::CharacterController>())
        controller->SetStanding(standing);
}
}  // namespace

engine::Vector3 RobotCrowd::Steer(engine::GameObject* agent, const engine::Vector3& desired,
                                  float toGoal) {
    if (!agent) return desired;
    SetStanding(agent, false);
    Walker& self = Find(agent);
    const engine::Vector3 p = agent->transform()->position();
    self.position = p;
    std::vector<engine::AvoidanceNeighbour> near;
    for (const Walker& w : Walkers()) {
        engine::GameObject* other = w.object.Get();
        if (!other || other == agent || !other->activeInHierarchy()) continue;
        const engine::Vector3 q = w.position;
        const float dx = q.x - p.x;
        const float dz = q.z - p.z;
        if (dx * dx + dz * dz > NEIGHBOUR_RANGE * NEIGHBOUR_RANGE) continue;
        near.push_back({q, w.velocity, w.radius});
    }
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
        const float overlap = self.radius + n.radius - d;
        if (overlap <= 0 || dt <= 0) continue;
        away = d > 1e-4f ? away / d : engine::Vector3(1, 0, 0);
        push += away * (0.5f * overlap / dt);
    }
    engine::Vector3 v =
        Avoidance().Steer(p, self.radius, self.velocity, desired, speed, std::move(near), horizon);
    if (glm::length(push) > 0) {
        v += push;
        const float cap = std::max(speed, 0.5f);
        if (glm::length(v) > cap) v *= cap / glm::length(v);
    }
    // `self` may have moved if the list grew; look it up again.
    Find(agent).velocity = v;
    return v;
}

void RobotCrowd::Stand(engine::GameObject* agent) {
    if (!agent) return;
    SetStanding(agent, true);
    Walker& w = Find(agent);
    w.velocity = engine::Vector3(0);
    w.position = agent->transform()->position();
}

void RobotCrowd::Remove(engine::GameObject* agent) {
    if (agent) SetStanding(agent, false);
    std::erase_if(Walkers(),
                  [agent](const Walker& w) { return !w.object || w.object.Get() == agent; });
}

void RobotCrowd::Clear() {
    Walkers().clear();
}

int RobotCrowd::Count() {
    return static_cast<int>(Walkers().size());
}
