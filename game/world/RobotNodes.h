#pragma once
// The leaves of the robots' behaviour tree: the gate queue, choosing and watching floors,
// walking along navigation paths and leaving. The tree template ("RobotBT") arranges them into
// a route and binds their references to the robot's blackboard.
#include "engine/anim/Animator.h"
#include "engine/bt/BTLeaf.h"
#include "engine/bt/LeafFields.h"
#include "engine/core/Math.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CharacterController.h"
#include "engine/scene/Object.h"

#include <vector>

class BaseFactory;
class BaseFloor;
class FloorInfo;
class Robot;

using ObjectParam = engine::BBParameter<engine::Ref<engine::GameObject>>;
using FloatParam = engine::BBParameter<float>;
using Vector3Param = engine::BBParameter<engine::Vector3>;

/// Registers every robot leaf with the tree runtime (once at start-up; repeated calls replace).
void RegisterRobotNodes();

/// The walker's own object (the "Agent" variable), or null.
engine::GameObject* AgentObject(const ObjectParam& agent);

/// Finds the robot and its factory view; succeeds at once.
class BaseAI : public engine::BTLeaf {
    GS_BT_LEAF(BaseAI)
public:
    ObjectParam mAgentTrans;
    engine::Ref<Robot> mRobot;
    engine::Ref<BaseFactory> mBaseFactory;

    static const engine::LeafFields& Fields();

protected:
    void OnEnter() override;
    engine::NodeStatus OnExecute() override { return engine::NodeStatus::Success; }
};

/// Walks to a point along a navigation path of the active mesh.
class MoveByNav : public engine::BTLeaf {
    GS_BT_LEAF(MoveByNav)
public:
    ObjectParam mAgentTrans;
    engine::Ref<engine::Animator> _mPersonAnimator;
    FloatParam mSpeedMul{1.f};
    FloatParam mSpeed{3.f};
    Vector3Param mTarget;
    float mStopDis = 0.1f;
    int _pathIndex = -1;
    std::vector<engine::Vector3> _paths;
    float _mRoadHalfWith = 0.3f;
    float _refRotationVelocity = 0;
    float mRotationTime = 0.2f;
    bool mFixPath = false;
    engine::Vector3 mRealTarget{0};
    engine::Ref<engine::CharacterController> mCharacterController;

    float _mSpeed() const { return mSpeed.value() * mSpeedMul.value(); }
    float _mRotationTime() const;
    static float HorizontalDis(const engine::Vector3& a, const engine::Vector3& b);
    void PlayRun();
    void PlayIdle();

    static const engine::LeafFields& Fields();

protected:
    void OnEnter() override;
    engine::NodeStatus OnExecute() override;
    void OnExit() override;

private:
    engine::NodeStatus Arrived();
    bool PlanPath(const engine::Vector3& from);
    void FixCorners();
    void Step(const engine::Vector3& corner);

    engine::Vector3 mClosestTo{0};  // the destination mClosest was measured to
    float mClosest = 0;             // the nearest it came to that destination lately
    float mStuckTime = 0;
};

/// Queues at the gate, waits the check time at its head and passes it.
class GateProcess final : public MoveByNav {
    GS_BT_LEAF(GateProcess)
public:
    engine::Ref<Robot> mRobot;
    engine::Ref<BaseFactory> mBaseFactory;
    float mPassTime = 0;
    int mQueueIndex = -1;

    float mCheckTime() const;

protected:
    void OnEnter() override;
    engine::NodeStatus OnExecute() override;
    void OnExit() override;
};

/// Chooses the next floor to watch and a watch point on the ring around it.
class SeekFloor final : public engine::BTLeaf {
    GS_BT_LEAF(SeekFloor)
public:
    ObjectParam mFloorTrans;
    Vector3Param mTargetPos;

    static const engine::LeafFields& Fields();

protected:
    engine::NodeStatus OnExecute() override;
};

/// Watches a floor for the watch time, counted as one of its visitors, then drops a cash pile.
class WatchShow final : public BaseAI {
    GS_BT_LEAF(WatchShow)
public:
    ObjectParam mFloorTrans;
    FloatParam mSpeedMul{1.f};
    engine::Ref<BaseFloor> mBaseFloor;
    float mPassTime = 0;
    bool mCanWatch = false;

    float WatchSecs() const;

    static const engine::LeafFields& Fields();

protected:
    void OnEnter() override;
    engine::NodeStatus OnExecute() override;
    void OnExit() override;

private:
    /// The view now showing the watched floor: a floor rebuilt while watched (levelled up) has a
    /// new view, and one that is gone or locked again ends the watch.
    BaseFloor* CurrentFloorView() const;

    FloorInfo* mFloorInfo = nullptr;
    bool mCounted = false;
};

/// Sets the factory's leave point as the target.
class EndSetPos final : public BaseAI {
    GS_BT_LEAF(EndSetPos)
public:
    Vector3Param mTargetPos;

    static const engine::LeafFields& Fields();

protected:
    void OnEnter() override;
};

/// Ends the robot: it leaves the factory's list and goes back to the pool.
class EndProcess final : public engine::BTLeaf {
    GS_BT_LEAF(EndProcess)
public:
    engine::Ref<Robot> mRobot;
    ObjectParam mAgentTrans;

    static const engine::LeafFields& Fields();

protected:
    void OnEnter() override;
    engine::NodeStatus OnExecute() override;
};

/// Moves in a straight line to a point (no navigation, no collisions) and turns to a heading.
class MoveTowards final : public engine::BTLeaf {
    GS_BT_LEAF(MoveTowards)
public:
    ObjectParam mAgentTrans;
    FloatParam mAnimSpeed{1.f};
    Vector3Param mTargetPos;
    engine::Vector3 mRealTargetPos{0};
    float mRotationTime = 0.2f;
    float mTargetRotation = -1;
    float mRealTargetRotation = 0;
    float mSpeed = 0.5f;
    float mMinDistance = 0.01f;
    float _refRotationVelocity = 0;
    float _mPassTime = 0;
    engine::Ref<engine::Animator> _mPersonAnimator;

    float _mSpeed() const { return mSpeed * mAnimSpeed.value(); }
    float _mRotationTime() const;

    static const engine::LeafFields& Fields();

protected:
    void OnEnter() override;
    engine::NodeStatus OnExecute() override;
};

/// Waits for the walker's navigation agent to arrive.
class NavMove final : public engine::BTLeaf {
    GS_BT_LEAF(NavMove)
public:
    ObjectParam mAgentTrans;
    Vector3Param mTargetPos;
    engine::Vector3 mRealTargetPos{0};
    engine::Ref<engine::NavMeshAgent> mNavMeshAgent;
    engine::Ref<engine::Animator> _mPersonAnimator;
    bool bSetPath = false;

    static const engine::LeafFields& Fields();

protected:
    void OnEnter() override;
    engine::NodeStatus OnExecute() override;
    void OnExit() override;
};
