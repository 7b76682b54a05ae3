/*
 * Ties a pooled robot to its factory view for one visit. SetData stores the factory and sets
 * inited, which LogicUpdate and SelfEnd require, and either SelfEnd or ClearData closes the visit
 * by recycling the object. The watch methods adjust a floor's visitor count in pairs and do not
 * check inited.
 */
#include "game/world/Robot.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "framework/data/ObjectPool.h"
#include "game/economy/DataMgr.h"
#include "game/world/BaseFactory.h"
#include "game/world/BaseFloor.h"
#include "game/world/DisplaySwitches.h"

namespace {
constexpr int kAnimWatch = 101;
}

void Robot::SetData(BaseFactory* factory) {
    _mBaseFactory = factory;
    inited = true;
}

void Robot::LogicUpdate() {
    if (!inited) return;
    DataMgr* data = DataMgr::Instance();
    const float mul = data ? data->GetBoostSpeedMul() : 1.0f;
    if (engine::Animator* animator = mAnimator.Get()) animator->SetSpeed(mul);
    if (engine::GameObject* skin = mRobotSkin.Get())
        skin->SetActive(DisplaySwitches::Current().mIsShowRotot);
}

// Recycles without calling ClearRobot, so the factory's list is not touched from here, unlike in
// SelfEnd.
void Robot::ClearData() {
    inited = false;
    ObjectPool::Instance().Recycle(gameObject());
}

void Robot::SelfEnd() {
    if (!inited) return;
    if (BaseFactory* factory = _mBaseFactory.Get()) factory->ClearRobot(this);
    inited = false;
    _mBaseFactory.Reset();
    ObjectPool::Instance().Recycle(gameObject());
}

void Robot::PlayWatch() {
    if (engine::Animator* animator = mAnimator.Get()) animator->SetInteger("AnimType", kAnimWatch);
}

void Robot::StartWatch(BaseFloor* floor) {
    if (floor) floor->IncVistor(1);
}

// The place is given back even when the factory is gone; in that case no cash is generated.
void Robot::FinishWatch(BaseFloor* floor) {
    if (!floor) return;
    floor->IncVistor(-1);
    if (BaseFactory* factory = _mBaseFactory.Get()) factory->GenCash(this, floor);
}

void Robot::Deserialize(const nlohmann::json& fields, engine::PrefabContext& context) {
    engine::prefab::ReadRef(fields, "mAnimator", mAnimator, context);
    engine::prefab::ReadRef(fields, "mRobotSkin", mRobotSkin, context);
    engine::prefab::Read(fields, "mSpeed", mSpeed, context);
}
