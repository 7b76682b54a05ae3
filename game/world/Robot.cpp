/*
 * Runs one visitor by feeding and ticking a behaviour tree, found among its children or taken from
 * the pool. SetData binds the robot to a factory and puts off the start to the next tick; until
 * that start sets inited, LogicUpdate refreshes only the UI. The visit ends through ClearData or
 * SelfEnd, which both void a pending start, stop the tree, leave the crowd and recycle the object.
 * The same object can then be bound again, so per-visit state is reset along this path.
 */
#include "game/world/Robot.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "framework/core/CoDelegator.h"
#include "framework/data/ObjectPool.h"
#include "game/economy/DataMgr.h"
#include "game/world/BaseFactory.h"
#include "game/world/BaseFloor.h"
#include "game/world/DisplaySwitches.h"
#include "game/world/RobotCrowd.h"
#include "game/world/RobotUI.h"

namespace {
const char* kAgentFolder = "Agent";
const char* kTreeTemplate = "RobotBT";

float BoostMul() {
    return DataMgr::Instance()->GetBoostSpeedMul();
}
}  // namespace

void Robot::Awake() {
    TakeTree();
}

void Robot::TakeTree() {
    if (_mBT) return;
    if (auto* tree = gameObject()->GetComponentInChildren<engine::BehaviorTree>(true)) {
        _mBT = tree;
        return;
    }
    engine::GameObject* go = ObjectPool::Instance().Get(kAgentFolder, kTreeTemplate, transform());
    if (!go) {
        engine::LogError("Robot: no tree template Prefab/{}/{}", kAgentFolder, kTreeTemplate);
        return;
    }
    auto* tree = go->GetComponentInChildren<engine::BehaviorTree>(true);
    if (!tree) {
        engine::LogError("Robot: Prefab/{}/{} has no BehaviorTree", kAgentFolder, kTreeTemplate);
        return;
    }
    // The robot drives its tree: one tick per frame from the factory view.
    tree->SetTickOnUpdate(false);
    _mBT = tree;
}

// Null when TakeTree found no tree, which is why callers check it before writing.
engine::Blackboard* Robot::mBB() const {
    engine::BehaviorTree* tree = _mBT.Get();
    return tree ? &tree->blackboard() : nullptr;
}

void Robot::OnEnable() {
    // The blackboard is filled once per object, not once per visit; DrawFirstTarget renews the
    // target for each later route.
    if (mBlackboardBound) return;
    mBlackboardBound = true;
    BindBlackboard();
}

void Robot::BindBlackboard() {
    engine::Blackboard* bb = mBB();
    if (!bb) return;
    bb->Set<engine::Ref<engine::GameObject>>(BBKey_Agent, engine::Ref(gameObject()));
    bb->Set<float>(BBKey_SpeedMul, 1.f);
    bb->Set<float>(BBKey_Speed, mSpeed);
    // Makes sure the key exists, but keeps a floor that is already there.
    if (!bb->Has(BBKey_Floor)) bb->Set<engine::Ref<engine::GameObject>>(BBKey_Floor, {});
    const float x = engine::Random::Range(-FIRST_TARGET_RANGE, FIRST_TARGET_RANGE);
    const float z = engine::Random::Range(-FIRST_TARGET_RANGE, FIRST_TARGET_RANGE);
    bb->Set<engine::Vector3>(BBKey_Target, engine::Vector3(x, 0, z));
}

void Robot::DrawFirstTarget() {
    engine::Blackboard* bb = mBB();
    if (!bb) return;
    // Every route, a reused robot's too, starts near the spawn point, wherever the last one
    // ended.
    const float x = engine::Random::Range(-FIRST_TARGET_RANGE, FIRST_TARGET_RANGE);
    const float z = engine::Random::Range(-FIRST_TARGET_RANGE, FIRST_TARGET_RANGE);
    engine::Vector3 target = transform()->position() + engine::Vector3(x, 0, z);
    // Targets lie on the ground plane whatever the spawn height: a spawn at (10, 1, 5) with
    // offsets 1.5 and -2 gives (11.5, 0, 3).
    target.y = 0;
    bb->Set<engine::Vector3>(BBKey_Target, target);
}

void Robot::SetData(BaseFactory* factory) {
    _mBaseFactory = factory;
    if (RobotUI* ui = mRobotUI.Get()) ui->SetData();
    if (!mSkins.empty()) {
        const int pick = engine::Random::Range(0, static_cast<int>(mSkins.size()));
        // Every skin is set, not just the picked one, so the colour of an earlier visit is
        // switched off.
        for (int i = 0; i < static_cast<int>(mSkins.size()); ++i)
            if (engine::GameObject* skin = mSkins[i].Get()) skin->SetActive(i == pick);
    }
    // Each route is one numbered visitor in the log ("Robot 12 Gate Success").
    if (engine::BehaviorTree* tree = _mBT.Get())
        tree->SetTraceLabel(fmt::format("Robot {}", ++sVisitorSerial));
    // If this binding is number 5 and the robot is given back before the tick, the counter reads 6
    // and the callback holding 5 does nothing.
    const unsigned binding = ++mBinding;
    // The callback holds a Ref instead of this, because the robot may be gone by the time it runs.
    engine::Ref<Robot> self(this);
    CoDelegator::NextTickCall([self, binding] {
        Robot* robot = self.Get();
        // Given back or bound again before the frame came: that binding's start is void.
        if (!robot || robot->mBinding != binding || !robot->_mBaseFactory) return;
        if (engine::BehaviorTree* tree = robot->_mBT.Get()) tree->Restart();
        // The position must be reset before DrawFirstTarget, which measures its offsets from where
        // the robot stands.
        robot->transform()->SetLocalPosition(engine::Vector3(0));
        robot->DrawFirstTarget();
        // Set last, so LogicUpdate cannot tick the tree before the route has its position and
        // target.
        robot->inited = true;
    });
}

void Robot::SetFloat(engine::Blackboard& bb, engine::BlackboardValue*& slot, std::string_view key,
                     float value) {
    // Writes in place when the slot holds a float. A missing slot or another type falls through to
    // a Set by key, after which the slot is looked up afresh.
    if (float* held = slot ? std::get_if<float>(slot) : nullptr) {
        *held = value;
        return;
    }
    bb.Set<float>(key, value);
    slot = bb.Slot(key);
}

void Robot::LogicUpdate() {
    if (RobotUI* ui = mRobotUI.Get()) ui->LogicUpdate();
    if (!inited) return;
    const float mul = BoostMul();
    if (engine::Blackboard* bb = mBB()) {
        // The slots point into one particular blackboard; with another one they must be dropped,
        // or the speeds would be written to the old board.
        if (mSlotsOf != bb) {
            mSlotsOf = bb;
            mSpeedSlot = mSpeedMulSlot = nullptr;
        }
        // Both speeds are written before the tick below, so the tree's nodes read this frame's
        // values.
        SetFloat(*bb, mSpeedSlot, BBKey_Speed, mSpeed);
        SetFloat(*bb, mSpeedMulSlot, BBKey_SpeedMul, mul);
    }
    if (engine::Animator* animator = mAnimator.Get()) animator->SetSpeed(mul);
    if (engine::BehaviorTree* tree = _mBT.Get()) tree->Tick();
    if (engine::GameObject* skin = mRobotSkin.Get())
        skin->SetActive(DisplaySwitches::Current().mIsShowRotot);
}

void Robot::StopRoute() {
    // Voids a start that SetData has queued but that has not run yet.
    ++mBinding;
    if (engine::BehaviorTree* tree = _mBT.Get()) tree->Stop();
    if (RobotUI* ui = mRobotUI.Get()) ui->SetData();
}

void Robot::ClearData() {
    StopRoute();
    RobotCrowd::Remove(gameObject());
    inited = false;
    _mBaseFactory.Reset();
    // Recycling comes last, once the robot has dropped its route, crowd place and factory.
    ObjectPool::Instance().Recycle(gameObject());
}

void Robot::SelfEnd() {
    // A second call in the same visit stops here, so the robot is not recycled twice.
    if (!inited) return;
    // The factory must be told before the reference is reset below. After the reset, FinishWatch
    // can still free a place but generates no cash.
    if (BaseFactory* factory = _mBaseFactory.Get()) factory->ClearRobot(this);
    inited = false;
    _mBaseFactory.Reset();
    ++mBinding;
    RobotCrowd::Remove(gameObject());
    // Called from inside the tree's own tick: the tree finishes that tick before it is stopped.
    if (engine::BehaviorTree* tree = _mBT.Get()) tree->Stop();
    ObjectPool::Instance().Recycle(gameObject());
}

void Robot::PlayWatch() {
    if (engine::Animator* animator = mAnimator.Get()) animator->SetInteger("AnimType", ANIM_WATCH);
}

void Robot::StartWatch(BaseFloor* floor) {
    if (floor) floor->IncVistor(1);
}

void Robot::FinishWatch(BaseFloor* floor) {
    if (!floor) return;
    // Undoes the +1 of StartWatch, so the two calls must come in pairs for the same floor. The
    // place is freed even when no factory is bound.
    floor->IncVistor(-1);
    if (BaseFactory* factory = _mBaseFactory.Get()) factory->GenCash(this, floor);
}

void Robot::CountDown(float current, float maximum) {
    if (RobotUI* ui = mRobotUI.Get()) ui->SetProgress(current, maximum);
}

const engine::ComponentFields& Robot::Fields() {
    // Built on the first call, then shared by all robots.
    static const engine::ComponentFields table{
        GS_FIELDS(Robot, mAnimator, mRobotUI, mRobotSkin, mSpeed, mSkins)};
    return table;
}
