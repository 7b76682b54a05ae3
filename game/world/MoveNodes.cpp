// The robot's walking leaves: along navigation paths (MoveByNav, and the gate queue on top of
// it), in a straight line (MoveTowards) and behind a navigation agent (NavMove).
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/scene/GameObject.h"
#include "framework/core/Util.h"
#include "game/economy/FactoryInfo.h"
#include "game/world/BaseFactory.h"
#include "game/world/Robot.h"
#include "game/world/RobotCrowd.h"
#include "game/world/RobotNodes.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {
const char* kAnimType = "AnimType";
constexpr int kAnimIdle = 0;
constexpr int kAnimWalk = 1;
// A walker that gets no closer to its destination for this long once this close has arrived as
// far as it can: someone stands on its spot, or its neighbours keep steering it round it.
constexpr float kBlockedRadius = 1.2f;
constexpr float kBlockedSeconds = 1.0f;
// Gains smaller than this do not count as headway, so jitter from being pushed about cannot keep
// restarting the blocked clock.
constexpr float kBlockedProgress = 0.05f;

engine::Animator* AnimatorOf(engine::GameObject* agent) {
    return agent ? agent->GetComponentInChildren<engine::Animator>(true) : nullptr;
}

/// The signed angle about the vertical from the world forward (+z) to v, in degrees.
float SignedYaw(const engine::Vector3& v) {
    const engine::Vector3 forward(0, 0, 1);
    const float lengths = glm::length(v);
    float angle = 0;
    if (lengths >= 1e-15f) {
        const float cosine = std::clamp(glm::dot(forward, v) / lengths, -1.f, 1.f);
        angle = std::acos(cosine) * engine::math::Rad2Deg;
    }
    // The cross product's y equals v.x, so the sign tells right from left: (1, 0, 0) gives 90 and
    // (-1, 0, 0) gives -90. Straight back gives 180, and a vector of almost no length gives 0.
    return glm::cross(forward, v).y >= 0 ? angle : -angle;
}

// Eases the yaw toward the target over several frames. The caller must keep velocity between
// calls, since the smoothing continues from it. The new rotation has yaw only, so pitch and roll
// are dropped.
void TurnToward(engine::Transform* t, float targetYaw, float& velocity, float smoothTime) {
    const float dt = engine::Time::deltaTime();
    const float yaw = engine::math::SmoothDampAngle(engine::math::EulerYaw(t->rotation()),
                                                    targetYaw, velocity, smoothTime, dt);
    t->SetRotation(engine::math::Euler({0, yaw, 0}));
}

std::string VecText(const engine::Vector3& v) {
    return fmt::format("({:.2f}, {:.2f}, {:.2f})", v.x, v.y, v.z);
}

// For multipliers used as divisors: zero or less becomes 1, so a duration stays unscaled instead
// of turning infinite or negative.
float SafeMul(float mul) {
    return mul > 0 ? mul : 1.f;
}
}  // namespace

// ---- MoveByNav ---------------------------------------------------------------------------

float MoveByNav::HorizontalDis(const engine::Vector3& a, const engine::Vector3& b) {
    // Height is left out, so a difference in level does not hold up arrival: (0, 0, 0) to (3, 7,
    // 4) is 5.
    const float dx = a.x - b.x;
    const float dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

float MoveByNav::_mRotationTime() const {
    return mRotationTime / SafeMul(mSpeedMul.value());
}

void MoveByNav::PlayRun() {
    if (engine::Animator* animator = _mPersonAnimator.Get())
        animator->SetInteger(kAnimType, kAnimWalk);
}

void MoveByNav::PlayIdle() {
    if (engine::Animator* animator = _mPersonAnimator.Get())
        animator->SetInteger(kAnimType, kAnimIdle);
}

const engine::LeafFields& MoveByNav::Fields() {
    static const engine::LeafFields table{GS_FIELDS(MoveByNav, mAgentTrans, mSpeedMul, mSpeed,
                                                    mTarget, mStopDis, mRotationTime, mFixPath)};
    return table;
}

// Copies the target, so later changes to mTarget do not bend a walk under way. Planning waits for
// the first OnExecute, because GateProcess replaces mRealTarget after this returns; a _pathIndex
// of -1 means that there is no plan yet.
void MoveByNav::OnEnter() {
    engine::GameObject* agent = AgentObject(mAgentTrans);
    mCharacterController = agent ? agent->GetComponent<engine::CharacterController>() : nullptr;
    mRealTarget = mTarget.value();
    _mPersonAnimator = AnimatorOf(agent);
    if (engine::Animator* animator = _mPersonAnimator.Get()) animator->SetSpeed(mSpeedMul.value());
    PlayRun();
    _pathIndex = -1;
    mStuckTime = 0;
    mClosest = kBlockedRadius;
    mClosestTo = mRealTarget;
}

// With no mesh or no path this logs, returns false and leaves _pathIndex at -1, so the next
// OnExecute tries again.
bool MoveByNav::PlanPath(const engine::Vector3& from) {
    const engine::NavMesh* mesh = engine::NavMeshSurface::ActiveMesh();
    std::vector<engine::Vector3> corners;
    if (mesh) corners = mesh->FindPath(from, mRealTarget);
    if (corners.empty()) {
        engine::GameObject* agent = AgentObject(mAgentTrans);
        const engine::Component* walker = agent ? agent->GetComponent<Robot>() : nullptr;
        Util::Log(walker, fmt::format("CalculatePath {} {} {} no path",
                                      agent ? agent->name() : std::string(), VecText(from),
                                      VecText(mRealTarget)));
        return false;
    }
    _paths = std::move(corners);
    if (mFixPath) FixCorners();
    _pathIndex = 0;
    return true;
}

// Pushes inner corners that lie closer than _mRoadHalfWith to a mesh edge out along that edge's
// normal: with 0.5, a corner 0.1 away is put 0.5 from the edge. The first and last corners stay,
// as they are the path's ends.
void MoveByNav::FixCorners() {
    const engine::NavMesh* mesh = engine::NavMeshSurface::ActiveMesh();
    if (!mesh || _paths.size() < 3) return;
    for (size_t i = 1; i + 1 < _paths.size(); ++i) {
        auto edge = mesh->ClosestEdge(_paths[i]);
        if (edge && edge->distance < _mRoadHalfWith)
            _paths[i] = edge->position + edge->normal * _mRoadHalfWith;
    }
}

void MoveByNav::Step(const engine::Vector3& corner) {
    engine::GameObject* agent = AgentObject(mAgentTrans);
    if (!agent) return;
    engine::Transform* t = agent->transform();
    const engine::Vector3 p = t->position();
    engine::Vector3 d = corner - p;
    const float length = glm::length(d);
    d = length > 0.00001f ? d / length : engine::Vector3(0);
    const float dt = engine::Time::deltaTime();
    // Neighbours bend the walk around themselves; the path stays the plan.
    const engine::Vector3 velocity =
        RobotCrowd::Steer(agent, d * _mSpeed(), HorizontalDis(p, mRealTarget));
    engine::Vector3 delta = velocity * dt;
    // A long frame must not carry the walker past its corner and back again.
    const float stepLength = glm::length(delta);
    // With 0.3 left to the corner and a step of 0.6, delta is halved to 0.3.
    if (stepLength > length && stepLength > 0) delta *= length / stepLength;
    if (engine::CharacterController* controller = mCharacterController.Get())
        controller->Move(delta);
    else
        t->Translate(delta);
    engine::Vector3 heading = corner - p;
    // Faces the way it is really moving when neighbours steer it aside. Almost at rest it faces
    // the corner, as a tiny velocity gives no dependable direction.
    if (glm::length(velocity) > 1e-4f) heading = velocity;
    TurnToward(t, SignedYaw(heading), _refRotationVelocity, _mRotationTime());
}

engine::NodeStatus MoveByNav::Arrived() {
    // Standing now: the others walk around it.
    if (engine::GameObject* agent = AgentObject(mAgentTrans)) RobotCrowd::Stand(agent);
    return engine::NodeStatus::Success;
}

// One tick: test for arrival, then for being blocked, plan if there is no plan, then step toward
// the current corner. A missing agent or path keeps the node Running, not failed.
engine::NodeStatus MoveByNav::OnExecute() {
    engine::GameObject* agent = AgentObject(mAgentTrans);
    if (!agent) return engine::NodeStatus::Running;
    if (engine::Animator* animator = _mPersonAnimator.Get()) animator->SetSpeed(mSpeedMul.value());
    const engine::Vector3 p = agent->transform()->position();
    const float remaining = HorizontalDis(p, mRealTarget);
    // Tested before planning, so a walker already on its spot needs no path. GateProcess relies on
    // this during its countdown, when it clears _pathIndex on every tick.
    if (remaining < mStopDis) return Arrived();
    // Blocked just short of the spot by a robot standing on it, or steered round it by its
    // neighbours: no headway toward the spot for a while is as close as it gets. A new spot
    // starts the count again (a robot moving up the queue); a new plan to the same spot does not.
    if (HorizontalDis(mClosestTo, mRealTarget) > 1e-3f) {
        mClosestTo = mRealTarget;
        mStuckTime = 0;
        mClosest = kBlockedRadius;
    }
    // Coming in at 1.1 beats 1.2 - 0.05, so mClosest becomes 1.1 and the clock restarts. From then
    // on only a distance below 1.05 counts as headway; hovering between 1.06 and 1.19 adds frame
    // time until one second has passed and the node succeeds.
    if (remaining < kBlockedRadius) {
        if (remaining < mClosest - kBlockedProgress) {
            mStuckTime = 0;
            mClosest = remaining;
        } else {
            mStuckTime += engine::Time::deltaTime();
            // The clock keeps its value, so later ticks for the same spot succeed at once while
            // the walker stays near and gains no ground.
            if (mStuckTime >= kBlockedSeconds) return Arrived();
        }
    } else {
        mStuckTime = 0;
        mClosest = kBlockedRadius;
    }
    if (_pathIndex == -1) {
        if (!PlanPath(p)) {
            RobotCrowd::Stand(agent);
            return engine::NodeStatus::Running;
        }
    } else if (_pathIndex >= static_cast<int>(_paths.size())) {
        // The plan ran out on an earlier tick. A robot waiting in the gate queue keeps ticking
        // without a new plan and gets Success here until its place changes.
        return Arrived();
    }
    engine::Vector3 c = _paths[_pathIndex];
    // mStopDis also decides when a corner is passed, at most one per tick. Passing the last one
    // counts as arrival even if the path ends short of mRealTarget.
    if (HorizontalDis(p, c) < mStopDis) {
        ++_pathIndex;
        if (_pathIndex >= static_cast<int>(_paths.size())) return Arrived();
        c = _paths[_pathIndex];
    }
    Step(c);
    return engine::NodeStatus::Running;
}

void MoveByNav::OnExit() {
    PlayIdle();
    _pathIndex = -1;
    if (engine::GameObject* agent = AgentObject(mAgentTrans)) RobotCrowd::Stand(agent);
}

// ---- GateProcess -------------------------------------------------------------------------

float GateProcess::mCheckTime() const {
    // Seconds to stand at the gate: 3 at a multiplier of 1.5 becomes 2. Without a FactoryInfo it
    // is 0, so the robot passes on its first tick at the front.
    BaseFactory* factory = mBaseFactory.Get();
    FactoryInfo* info = factory ? factory->mFacInfo() : nullptr;
    const float base = info ? info->GateCheckTime() : 0.f;
    return base / SafeMul(mSpeedMul.value());
}

void GateProcess::OnEnter() {
    // The base call must come first: it sets mRealTarget from mTarget, which the queue position
    // then replaces.
    MoveByNav::OnEnter();
    mPassTime = 0;
    engine::GameObject* agent = AgentObject(mAgentTrans);
    mRobot = agent ? agent->GetComponent<Robot>() : nullptr;
    mBaseFactory = agent ? agent->GetComponentInParent<BaseFactory>() : nullptr;
    BaseFactory* factory = mBaseFactory.Get();
    // The robot joins the queue on entry, before it has walked there. -1 means that it was not
    // added.
    mQueueIndex = factory && mRobot ? factory->GateAppendRobot(mRobot.Get()) : -1;
    mRealTarget = factory ? factory->GateQueuePos(std::max(mQueueIndex, 0)) : mRealTarget;
}

// Walks to the queue position, waits there, moves up when the place changes, and at place 0 runs
// the countdown. All but the first line runs only on ticks when the walk reports arrival.
engine::NodeStatus GateProcess::OnExecute() {
    if (MoveByNav::OnExecute() != engine::NodeStatus::Success) return engine::NodeStatus::Running;
    BaseFactory* factory = mBaseFactory.Get();
    Robot* robot = mRobot.Get();
    const int i = factory && robot ? factory->GateRobotQueueIndex(robot) : -1;
    // No factory, no robot or no place in the queue: nothing is left to wait for.
    if (i == -1) return engine::NodeStatus::Success;
    if (i >= 1 && i == mQueueIndex) {
        PlayIdle();
        return engine::NodeStatus::Running;
    }
    mQueueIndex = i;
    mRealTarget = factory->GateQueuePos(i);
    // Forces a plan to the new position; otherwise the walker could take its old, used-up path as
    // arrival. A robot going from place 2 to 1 runs there first and asks for its place again on
    // arrival.
    _pathIndex = -1;
    if (i > 0) {
        PlayRun();
        return engine::NodeStatus::Running;
    }
    mPassTime += engine::Time::deltaTime();
    const float checkTime = mCheckTime();
    if (mPassTime < checkTime) {
        PlayIdle();
        robot->CountDown(mPassTime, checkTime);
        return engine::NodeStatus::Running;
    }
    // The last frame can overshoot, say 2.03 of 2 seconds, so the full time is reported instead of
    // mPassTime.
    robot->CountDown(checkTime, checkTime);
    factory->GateRemoveRobot(robot);
    return engine::NodeStatus::Success;
}

void GateProcess::OnExit() {
    MoveByNav::OnExit();
}

// ---- MoveTowards -------------------------------------------------------------------------

float MoveTowards::_mRotationTime() const {
    return mRotationTime / SafeMul(mAnimSpeed.value());
}

const engine::LeafFields& MoveTowards::Fields() {
    static const engine::LeafFields table{GS_FIELDS(MoveTowards, mAgentTrans, mAnimSpeed,
                                                    mTargetPos, mRotationTime, mTargetRotation,
                                                    mSpeed, mMinDistance)};
    return table;
}

void MoveTowards::OnEnter() {
    _mPassTime = 0;
    engine::GameObject* agent = AgentObject(mAgentTrans);
    _mPersonAnimator = AnimatorOf(agent);
    mRealTargetPos = mTargetPos.value();
    // Only a positive mTargetRotation is used as the final yaw; zero or less means facing the
    // target. That bearing is taken once, since it does not change along a straight line.
    if (mTargetRotation > 0) {
        mRealTargetRotation = mTargetRotation;
    } else {
        const engine::Vector3 p = agent ? agent->transform()->position() : engine::Vector3(0);
        mRealTargetRotation = SignedYaw(mRealTargetPos - p);
    }
}

engine::NodeStatus MoveTowards::OnExecute() {
    const float dt = engine::Time::deltaTime();
    _mPassTime += dt;
    engine::GameObject* agent = AgentObject(mAgentTrans);
    if (!agent) return engine::NodeStatus::Running;
    engine::Transform* t = agent->transform();
    engine::Animator* animator = _mPersonAnimator.Get();
    const engine::Vector3 p = t->position();
    const engine::Vector3 to = mRealTargetPos - p;
    const float distance = glm::length(to);
    if (distance <= mMinDistance) {
        if (animator) {
            animator->SetInteger(kAnimType, kAnimIdle);
            // Undoes the playback speed that each walking tick sets from mAnimSpeed.
            animator->SetSpeed(1);
        }
        return engine::NodeStatus::Success;
    }
    // Capped at the distance so the agent cannot swing past the target: speed 2 over 0.1 s gives
    // 0.2, but with 0.15 left it moves 0.15.
    const float step = std::min(_mSpeed() * dt, distance);
    t->SetPosition(p + to / distance * step);
    TurnToward(t, mRealTargetRotation, _refRotationVelocity, _mRotationTime());
    if (animator) {
        animator->SetInteger(kAnimType, kAnimWalk);
        animator->SetSpeed(mAnimSpeed.value());
    }
    return engine::NodeStatus::Running;
}

// ---- NavMove -----------------------------------------------------------------------------

const engine::LeafFields& NavMove::Fields() {
    static const engine::LeafFields table{GS_FIELDS(NavMove, mAgentTrans, mTargetPos, bSetPath)};
    return table;
}

// The agent does the moving and turning; this node plays the walk animation, and OnExecute watches
// the agent's progress.
void NavMove::OnEnter() {
    engine::GameObject* agent = AgentObject(mAgentTrans);
    mNavMeshAgent = agent ? agent->GetComponentInChildren<engine::NavMeshAgent>(true) : nullptr;
    if (engine::NavMeshAgent* nav = mNavMeshAgent.Get()) nav->SetUpdateRotation(true);
    mRealTargetPos = mTargetPos.value();
    _mPersonAnimator = AnimatorOf(agent);
    if (engine::Animator* animator = _mPersonAnimator.Get())
        animator->SetInteger(kAnimType, kAnimWalk);
}

engine::NodeStatus NavMove::OnExecute() {
    if (!bSetPath) {
        engine::LogInfo("failure SetPath");
        return engine::NodeStatus::Failure;
    }
    engine::NavMeshAgent* nav = mNavMeshAgent.Get();
    if (!nav) return engine::NodeStatus::Failure;
    // Arrival is judged by the agent's own stopping distance, not by a field of this node.
    if (nav->remainingDistance() <= nav->stoppingDistance()) {
        engine::LogInfo("Finish");
        return engine::NodeStatus::Success;
    }
    engine::LogInfo("{} {} {}", VecText(nav->destination()), nav->remainingDistance(),
                    static_cast<int>(nav->pathStatus()));
    return engine::NodeStatus::Running;
}

// Halts the agent so that it does not walk on after the leaf is left.
void NavMove::OnExit() {
    if (engine::NavMeshAgent* nav = mNavMeshAgent.Get()) nav->SetIsStopped(true);
    if (engine::Animator* animator = _mPersonAnimator.Get())
        animator->SetInteger(kAnimType, kAnimIdle);
}
