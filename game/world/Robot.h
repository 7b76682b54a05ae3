#pragma once
// A visitor robot of a factory view. It owns a behaviour tree (the "RobotBT" template) whose
// leaves walk it through the gate queue, to a few floors and out again; the robot feeds the
// tree's blackboard every frame and ticks it once.
#include "engine/anim/Animator.h"
#include "engine/bt/BehaviorTree.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentFields.h"
#include "engine/scene/Object.h"

#include <string_view>
#include <vector>

class BaseFactory;
class BaseFloor;
class RobotUI;

class Robot : public engine::Component {
    GS_COMPONENT(Robot)
public:
    static constexpr std::string_view BBKey_Agent = "Agent";
    static constexpr std::string_view BBKey_SpeedMul = "SpeedMul";
    static constexpr std::string_view BBKey_Speed = "Speed";
    static constexpr std::string_view BBKey_Floor = "Floor";
    static constexpr std::string_view BBKey_Target = "Target";
    /// The first target lies this far (at most) from the spawn point along x and z.
    static constexpr float FIRST_TARGET_RANGE = 2.2f;
    static constexpr int ANIM_WATCH = 101;

    // Set in the robot's template.
    engine::Ref<engine::Animator> mAnimator;
    engine::Ref<RobotUI> mRobotUI;
    engine::Ref<engine::GameObject> mRobotSkin;
    float mSpeed = 3;
    /// Body colour variants; each spawn shows one of them.
    std::vector<engine::Ref<engine::GameObject>> mSkins;

    engine::Blackboard* mBB() const;
    engine::BehaviorTree* mBT() const { return _mBT.Get(); }

    BaseFactory* mBaseFactory() const { return _mBaseFactory.Get(); }
    bool inited = false;

    virtual void SetData(BaseFactory* factory);
    void LogicUpdate();
    void ClearData();
    /// The robot's own exit at the end of its route; an ended robot cannot end twice.
    void SelfEnd();
    void PlayWatch();
    void StartWatch(BaseFloor* floor);
    /// Frees the visitor place and drops a pile worth the floor's unit price at the robot's feet.
    void FinishWatch(BaseFloor* floor);
    /// Forwards the gate wait to the bar.
    void CountDown(float current, float maximum);

    static const engine::ComponentFields& Fields();

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void TakeTree();
    void BindBlackboard();
    /// "Target" := a random point near the spawn point, where the route begins.
    void DrawFirstTarget();
    /// Stops the route: running nodes exit (a queued robot leaves the queue, a watcher frees
    /// its place) before the robot goes back to the pool.
    void StopRoute();

    /// Writes a variable the robot sets every frame, through its slot once it has one.
    static void SetFloat(engine::Blackboard& bb, engine::BlackboardValue*& slot,
                         std::string_view key, float value);

    engine::Ref<engine::BehaviorTree> _mBT;
    // Where the speed variables of the tree's blackboard live (see Blackboard::Slot).
    const engine::Blackboard* mSlotsOf = nullptr;
    engine::BlackboardValue* mSpeedSlot = nullptr;
    engine::BlackboardValue* mSpeedMulSlot = nullptr;
    engine::Ref<BaseFactory> _mBaseFactory;
    bool mBlackboardBound = false;
    // Each binding gets a new number, so a start deferred to the next frame can tell whether the
    // robot was given back (or bound again) in between.
    unsigned mBinding = 0;
    static inline int sVisitorSerial = 0;
};
