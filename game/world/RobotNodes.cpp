// The robot's choice and watch leaves, and the registration of every robot leaf.
#include "game/world/RobotNodes.h"

#include "engine/bt/BTLeafRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "framework/core/Util.h"
#include "game/data/ResConfig.h"
#include "game/economy/FactoryMgr.h"
#include "game/economy/FloorInfo.h"
#include "game/economy/UpgradeMgr.h"
#include "game/world/BaseFactory.h"
#include "game/world/BaseFloor.h"
#include "game/world/GameLogicMgr.h"
#include "game/world/Robot.h"

// A leaf class needs its line here before a tree template can use it.
void RegisterRobotNodes() {
    using engine::BTLeafRegistry;
    BTLeafRegistry::Register<BaseAI>();
    BTLeafRegistry::Register<GateProcess>();
    BTLeafRegistry::Register<SeekFloor>();
    BTLeafRegistry::Register<MoveByNav>();
    BTLeafRegistry::Register<WatchShow>();
    BTLeafRegistry::Register<EndSetPos>();
    BTLeafRegistry::Register<EndProcess>();
    BTLeafRegistry::Register<MoveTowards>();
    BTLeafRegistry::Register<NavMove>();
}

engine::GameObject* AgentObject(const ObjectParam& agent) {
    return agent.value().Get();
}

// ---- BaseAI ------------------------------------------------------------------------------

const engine::LeafFields& BaseAI::Fields() {
    static const engine::LeafFields table{GS_FIELDS(BaseAI, mAgentTrans)};
    return table;
}

// Without an agent both references end up null, yet the leaf still succeeds, so derived leaves
// must check them before use.
void BaseAI::OnEnter() {
    engine::GameObject* agent = AgentObject(mAgentTrans);
    mRobot = agent ? agent->GetComponent<Robot>() : nullptr;
    // Robots live under the factory view's spawn anchor.
    mBaseFactory = agent ? agent->GetComponentInParent<BaseFactory>() : nullptr;
}

// ---- SeekFloor ---------------------------------------------------------------------------

const engine::LeafFields& SeekFloor::Fields() {
    static const engine::LeafFields table{GS_FIELDS(SeekFloor, mFloorTrans, mTargetPos)};
    return table;
}

// Finishes in one call: the chosen floor and a watch point go out through the two bound variables.
// Either failure leaves both as they were.
engine::NodeStatus SeekFloor::OnExecute() {
    BaseFactory* view = GameLogicMgr::Instance()->mCurFacView.Get();
    if (!view) return engine::NodeStatus::Failure;
    // The variable still holds the floor from the previous round, so it has to be read before the
    // new choice overwrites it; it is null when none was chosen yet.
    engine::GameObject* last = mFloorTrans.value().Get();
    BaseFloor* floor = view->TakeFloor(last ? last->transform() : nullptr);
    if (!floor) return engine::NodeStatus::Failure;
    mFloorTrans.SetValue(engine::Ref(floor->gameObject()));
    mTargetPos.SetValue(floor->TakeWatchPos());
    return engine::NodeStatus::Success;
}

// ---- WatchShow ---------------------------------------------------------------------------

const engine::LeafFields& WatchShow::Fields() {
    // The base table comes first so that mAgentTrans is bound too; BaseAI::OnEnter finds the robot
    // and the factory through it.
    static const engine::LeafFields table{BaseAI::Fields(),
                                          {GS_FIELDS(WatchShow, mFloorTrans, mSpeedMul)}};
    return table;
}

// The gold profit shortens the watch and the speed multiplier divides it: 10 seconds with a profit
// of 0.2 and a multiplier of 2 gives 10 * 0.8 / 2 = 4. A multiplier of zero or less counts as 1.
float WatchShow::WatchSecs() const {
    const float profit = UpgradeMgr::Instance().GetProfit(ProfitType::GoldProduct,
                                                          FactoryMgr::Instance().CurFactoryID());
    const float mul = mSpeedMul.value();
    return ResConfig::DefaultOrBuiltIn().WatchSecs * (1.f - profit) / (mul > 0 ? mul : 1.f);
}

// The base call must come first, as CurrentFloorView needs the factory it finds. The timer and the
// counted flag are reset because a leaf can be entered again.
void WatchShow::OnEnter() {
    BaseAI::OnEnter();
    engine::GameObject* floorObject = mFloorTrans.value().Get();
    mBaseFloor = floorObject ? floorObject->GetComponent<BaseFloor>() : nullptr;
    mFloorInfo = mBaseFloor ? mBaseFloor->mFloorInfo() : nullptr;
    mPassTime = 0;
    mCounted = false;
    engine::GameObject* agent = AgentObject(mAgentTrans);
    if (agent && mBaseFloor) {
        engine::Vector3 toFloor =
            mBaseFloor->transform()->position() - agent->transform()->position();
        // Dropping the height keeps the robot upright while it turns to the floor. Right at the
        // centre no direction is left, so it keeps its heading.
        toFloor.y = 0;
        if (glm::length(toFloor) > 1e-5f)
            agent->transform()->SetRotation(
                Util::UpForwardQuat(engine::Vector3(0, 1, 0), toFloor, false));
    }
    // Asked once, before this robot is counted; the answer holds for the whole watch.
    mCanWatch = mBaseFloor && mBaseFloor->CanWatch();
}

BaseFloor* WatchShow::CurrentFloorView() const {
    BaseFactory* factory = mBaseFactory.Get();
    if (!factory || !mFloorInfo) return nullptr;
    auto it = factory->mFloorViewDic.find(mFloorInfo->FloorNum());
    if (it == factory->mFloorViewDic.end()) return nullptr;
    BaseFloor* view = it->second.Get();
    // The same floor number may now show another FloorInfo, so the number alone is not enough.
    return view && view->mFloorInfo() == mFloorInfo ? view : nullptr;
}

// Runs once a frame until the watch time is up. Each way out reports success, so a refused or
// vanished floor does not fail the route.
engine::NodeStatus WatchShow::OnExecute() {
    if (!mCanWatch) {
        engine::LogInfo("mRobot Can not watch {}", mFloorInfo ? mFloorInfo->RefFloorID() : 0);
        return engine::NodeStatus::Success;
    }
    BaseFloor* floor = CurrentFloorView();
    // A view is returned only when mFloorInfo is set, so the second test can use it directly.
    if (!floor || !mFloorInfo->IsUnlock()) {
        // The floor went away under the robot (its view cleared, or locked again): no show and
        // no cash. A view that still stands gives the place back; a cleared one took its count
        // with it.
        if (floor && mCounted) floor->IncVistor(-1);
        mCounted = false;
        return engine::NodeStatus::Success;
    }
    // Counted on the first watching frame rather than on entry, so a robot that was refused never
    // adds to the visitors.
    if (!mCounted) {
        mCounted = true;
        floor->IncVistor(1);
    }
    mPassTime += engine::Time::deltaTime();
    // The length is worked out again each frame, so an upgrade bought during the show shortens the
    // current watch as well.
    if (mPassTime < WatchSecs()) {
        if (Robot* robot = mRobot.Get()) robot->PlayWatch();
        return engine::NodeStatus::Running;
    }
    // Cleared before the finish, so OnExit does not give the place back a second time. With no
    // robot left to finish the watch, the leaf returns the place itself.
    mCounted = false;
    if (Robot* robot = mRobot.Get())
        robot->FinishWatch(floor);
    else
        floor->IncVistor(-1);
    return engine::NodeStatus::Success;
}

// After a normal end the flag is already false and nothing happens here.
void WatchShow::OnExit() {
    // Cut short (the robot was taken away mid-show): its place is free again.
    if (mCounted)
        if (BaseFloor* floor = CurrentFloorView()) floor->IncVistor(-1);
    mCounted = false;
}

// ---- EndSetPos / EndProcess ----------------------------------------------------------------

const engine::LeafFields& EndSetPos::Fields() {
    static const engine::LeafFields table{BaseAI::Fields(), {GS_FIELDS(EndSetPos, mTargetPos)}};
    return table;
}

void EndSetPos::OnEnter() {
    BaseAI::OnEnter();
    BaseFactory* factory = mBaseFactory.Get();
    // Without a leave point the target keeps its earlier value.
    if (factory && factory->mLeavePos) mTargetPos.SetValue(factory->mLeavePos->position());
}

const engine::LeafFields& EndProcess::Fields() {
    static const engine::LeafFields table{GS_FIELDS(EndProcess, mAgentTrans)};
    return table;
}

void EndProcess::OnEnter() {
    engine::GameObject* agent = AgentObject(mAgentTrans);
    mRobot = agent ? agent->GetComponent<Robot>() : nullptr;
}

// Succeeds even when the robot is already gone.
engine::NodeStatus EndProcess::OnExecute() {
    if (Robot* robot = mRobot.Get()) robot->SelfEnd();
    return engine::NodeStatus::Success;
}
