/*
 * Plans a corner path once per destination, then walks it a little each frame by writing the
 * transform. SetDestination fills the corner list and the index of the next corner; Update
 * advances that index, and remainingDistance reads both to decide how far the frame may go.
 * Reaching the end does not clear the corners, so the path stays until it is reset, warped away
 * from or replaced.
 */
#include "engine/nav/NavMeshAgent.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Transform.h"

#include <cmath>

namespace engine {
namespace {

// Height is ignored, so a slope costs no extra walking distance.
float Ground(const Vector3& a, const Vector3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

}  // namespace

const NavMesh* NavMeshAgent::Mesh() const {
    return mMesh ? mMesh : NavMeshSurface::ActiveMesh();
}

bool NavMeshAgent::SetDestination(const Vector3& target) {
    // Stored before planning, so the destination reads as the last one asked for even when
    // planning fails.
    mDestination = target;
    ResetPath();
    const NavMesh* mesh = Mesh();
    if (!mesh) {
        LogWarning("NavMeshAgent: {} has no navigation mesh to plan on", gameObject()->name());
        return false;
    }
    NavPath path = mesh->CalculatePath(transform()->position(), target);
    mStatus = path.status;
    // A partial path passes this test and is walked; its status stays readable.
    if (path.status == NavPathStatus::Invalid || path.corners.empty()) return false;
    mCorners = std::move(path.corners);
    mNext = 1;  // corner 0 is where the agent stands
    mStopped = false;
    return true;
}

void NavMeshAgent::ResetPath() {
    mCorners.clear();
    mNext = 0;
    mStatus = NavPathStatus::Invalid;
    mVelocity = Vector3(0.f);
}

void NavMeshAgent::Warp(const Vector3& position) {
    ResetPath();
    transform()->SetPosition(position);
}

float NavMeshAgent::remainingDistance() const {
    if (mCorners.empty()) return 0.f;
    Vector3 p = transform()->position();
    float total = 0.f;
    // Measures from where the agent is now to the next corner, then corner to corner; once the
    // index is past the last corner the sum is 0.
    for (size_t i = mNext; i < mCorners.size(); ++i) {
        total += Ground(p, mCorners[i]);
        p = mCorners[i];
    }
    return total;
}

void NavMeshAgent::Update() {
    mVelocity = Vector3(0.f);
    if (mCorners.empty() || mStopped) return;
    const float dt = Time::deltaTime();
    // Never walk closer to the destination than the stopping distance along the path.
    float budget = std::min(mSpeed * dt, remainingDistance() - mStoppingDistance);
    // At speed 3.5 and a 0.1 s frame the budget is 0.35, but with 1.2 left and a stopping distance
    // of 1 it is 0.2. It turns negative inside the stopping distance.
    if (budget <= 0.f) return;
    Transform* t = transform();
    const Vector3 start = t->position();
    Vector3 p = start;
    while (budget > 0.f && mNext < mCorners.size()) {
        const Vector3& c = mCorners[mNext];
        float d = Ground(p, c);
        // Leftover budget carries round the corner: with 0.35 to spend and the corner 0.1 away,
        // 0.25 goes into the next leg.
        if (d <= budget) {
            p = c;
            budget -= d;
            ++mNext;
        } else {
            // Here d exceeds a positive budget, so the division is defined and the fraction stays
            // below 1.
            p += (c - p) * (budget / d);
            budget = 0.f;
        }
    }
    t->SetPosition(p);
    if (dt > 0.f) mVelocity = (p - start) / dt;
    Vector3 heading(p.x - start.x, 0.f, p.z - start.z);
    if (mUpdateRotation && glm::length(heading) > 1e-5f) {
        Quaternion want = math::LookRotation(heading);
        Quaternion now = t->rotation();
        float angle = glm::degrees(glm::angle(glm::normalize(glm::inverse(now) * want)));
        float step = mAngularSpeed * dt;
        // At 720 degrees per second a 0.02 s frame allows 14.4 degrees, so a 90 degree turn slerps
        // by 0.16. Tiny angles snap, which avoids dividing by nearly zero.
        t->SetRotation(angle <= step || angle < 1e-3f ? want : glm::slerp(now, want, step / angle));
    }
}

const ComponentFields& NavMeshAgent::Fields() {
    // Speed and stopping distance go through their setters, so negative values become 0; the other
    // two are written directly.
    static const ComponentFields table{{"speed", &NavMeshAgent::SetSpeed},
                                       {"stoppingDistance", &NavMeshAgent::SetStoppingDistance},
                                       {"angularSpeed", &NavMeshAgent::mAngularSpeed},
                                       {"updateRotation", &NavMeshAgent::mUpdateRotation}};
    return table;
}

}  // namespace engine
