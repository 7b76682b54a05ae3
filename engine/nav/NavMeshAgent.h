#pragma once
// A walker that follows a path of the active navigation mesh (or one given to it) at its speed,
// stopping within its stopping distance of the destination and turning toward where it walks.
// It moves its transform directly on the ground plane; steering between agents is not needed by
// the game, so no crowd simulation runs.
#include "engine/core/Math.h"
#include "engine/nav/NavMesh.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentFields.h"

#include <vector>

namespace engine {

class NavMeshAgent final : public Component {
    GS_COMPONENT(NavMeshAgent)
public:
    /// Plans a path from the agent's position; false (and no path) when the destination cannot
    /// be reached. A partial path is walked as far as it goes, as agents usually do.
    bool SetDestination(const Vector3& target);
    const Vector3& destination() const { return mDestination; }
    void ResetPath();
    /// Moves the agent to the position at once, dropping its path.
    void Warp(const Vector3& position);

    bool hasPath() const { return !mCorners.empty(); }
    NavPathStatus pathStatus() const { return mStatus; }
    const std::vector<Vector3>& pathCorners() const { return mCorners; }
    /// Ground distance still to walk along the path; 0 without a path.
    float remainingDistance() const;
    Vector3 velocity() const { return mVelocity; }

    float speed() const { return mSpeed; }
    void SetSpeed(float speed) { mSpeed = speed < 0.f ? 0.f : speed; }
    float stoppingDistance() const { return mStoppingDistance; }
    void SetStoppingDistance(float d) { mStoppingDistance = d < 0.f ? 0.f : d; }
    float angularSpeed() const { return mAngularSpeed; }
    void SetAngularSpeed(float degreesPerSecond) { mAngularSpeed = degreesPerSecond; }
    bool updateRotation() const { return mUpdateRotation; }
    void SetUpdateRotation(bool on) { mUpdateRotation = on; }
    bool isStopped() const { return mStopped; }
    void SetIsStopped(bool stopped) { mStopped = stopped; }

    /// The mesh to plan on; by default the active surface's.
    void SetNavMesh(const NavMesh* mesh) { mMesh = mesh; }

    /// Fields: "speed", "stoppingDistance", "angularSpeed", "updateRotation".
    static const engine::ComponentFields& Fields();

protected:
    void Update() override;

private:
    const NavMesh* Mesh() const;

    const NavMesh* mMesh = nullptr;
    std::vector<Vector3> mCorners;
    size_t mNext = 0;  // the corner being walked to
    NavPathStatus mStatus = NavPathStatus::Invalid;
    Vector3 mDestination{0.f};
    Vector3 mVelocity{0.f};
    float mSpeed = 3.5f;
    float mStoppingDistance = 0.f;
    float mAngularSpeed = 720.f;
    bool mUpdateRotation = true;
    bool mStopped = false;
};

}  // namespace engine
