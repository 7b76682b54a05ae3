/*
 * Drives the scene view of one floor and is reused through the object pool. SetData binds a
 * factory and floor and restores what an earlier use may have changed; LogicUpdate then refreshes
 * labels, pads and the level look from the floor's current state; ClearData stops the pad
 * animation and returns the object to the pool. SetUIView and SetStageView are reduced looks that
 * hide parts of the same view. The choice between the floor's own pad and the prestige pad rests
 * on ShowsPrestigePad throughout.
 */
#include "game/world/BaseFloor.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/tween/Tweens.h"
#include "framework/data/ObjectPool.h"
#include "game/economy/FloorInfo.h"
#include "game/world/BaseFactory.h"
#include "game/world/BaseFloorLockedUI.h"
#include "game/world/BaseFloorPrestigeUI.h"
#include "game/world/BaseFloorUnlockedUI.h"
#include "game/world/DisplaySwitches.h"

#include <cmath>
#include <numbers>

// Records the template poses that SetData puts back. A missing model still gets a zero entry, so
// the index of a pose matches the index of its model.
void BaseFloor::Awake() {
    mResetPosModelPoses.clear();
    mResetPosModelAngles.clear();
    for (const auto& model : mResetPosModels) {
        engine::Transform* t = model.Get();
        mResetPosModelPoses.push_back(t ? t->localPosition() : engine::Vector3(0));
        mResetPosModelAngles.push_back(t ? t->localEulerAngles() : engine::Vector3(0));
    }
    CacheLevelChildren();
}

void BaseFloor::CacheLevelChildren() {
    // Awake and SetLevelShow both call this, and whichever comes first does the lookup. The flag
    // is set even if a child is not found, so a template lacking a level is not searched again
    // every frame.
    if (mLevelChildrenCached) return;
    mLevelChildrenCached = true;
    for (int i = 0; i <= MAX_LEVEL_SHOW; ++i)
        if (engine::Transform* child = transform()->Find(fmt::format("Level_{}", i)))
            mLevelChildren[i] = child->gameObject();
    if (engine::Transform* child = transform()->Find("Level_Unlocked"))
        mLevelUnlocked = child->gameObject();
}

void BaseFloor::SetData(BaseFactory* factory, FloorInfo* floor) {
    // Puts the view at its parent's origin with no rotation, whatever its last use left behind.
    transform()->SetLocalPosition(engine::Vector3(0));
    transform()->SetLocalRotation(engine::Quaternion(1, 0, 0, 0));
    _mBaseFactory = factory;
    _mFloorInfo = floor;
    // A view from the pool may have shown visitors of another floor.
    mVistorNum = 0;
    // SetUIView and SetStageView switch the models off, so a reused view has to switch them on
    // again.
    if (engine::GameObject* models = mModels.Get()) models->SetActive(true);
    SetLevelShow(floor ? floor->Level() : 0);
    ShowPads();
    if (auto* ui = mBaseFloorUnlockedUI.Get()) ui->SetData(this);
    if (auto* ui = mBaseFlooLockedUI.Get()) ui->SetData(this);
    if (auto* ui = mBaseFloorPrestigeUI.Get()) ui->SetData(this);
    // The second bound covers poses not recorded yet: with no entries the models stay where they
    // are.
    for (size_t i = 0; i < mResetPosModels.size() && i < mResetPosModelPoses.size(); ++i) {
        if (engine::Transform* t = mResetPosModels[i].Get()) {
            t->SetLocalPosition(mResetPosModelPoses[i]);
            t->SetLocalEulerAngles(mResetPosModelAngles[i]);
        }
    }
}

void BaseFloor::ClearData() {
    engine::LogInfo("ClearData base line {}",
                    _mFloorInfo ? std::to_string(_mFloorInfo->RefFloorID()) : std::string());
    // A pad left mid-grow must not come back grown from the pool.
    mPadTween.Kill();
    // Must follow the Kill above, since a tween still running could overwrite the scale set here.
    if (engine::Transform* pad = mScaledLockedView.Get()) pad->SetLocalScale(engine::Vector3(1));
    if (engine::Transform* pad = mScaledPrestigeView.Get()) pad->SetLocalScale(engine::Vector3(1));
    ObjectPool::Instance().Recycle(gameObject());
}

void BaseFloor::LogicUpdate() {
    if (auto* ui = mBaseFloorUnlockedUI.Get()) ui->LogicUpdate();
    if (auto* ui = mBaseFlooLockedUI.Get()) ui->LogicUpdate();
    if (auto* ui = mBaseFloorPrestigeUI.Get()) ui->LogicUpdate();
    ShowPads();
    const bool show = DisplaySwitches::Current().mIsShowFloor;
    // Level 0 stands in both for a missing floor and for floors switched off in the display
    // settings.
    SetLevelShow(show && _mFloorInfo ? _mFloorInfo->Level() : 0);
}

// Leaves at most one numbered child active: level 3 turns on "Level_3" and "Level_Unlocked", level
// 0 only "Level_0". A level above MAX_LEVEL_SHOW matches no numbered child, so only
// "Level_Unlocked" stays on. Comparing with activeSelf first avoids needless SetActive calls, as
// this runs every frame.
void BaseFloor::SetLevelShow(int level) {
    CacheLevelChildren();
    for (int i = 0; i <= MAX_LEVEL_SHOW; ++i)
        if (engine::GameObject* child = mLevelChildren[i].Get()) {
            const bool on = i == level;
            if (child->activeSelf() != on) child->SetActive(on);
        }
    if (engine::GameObject* unlocked = mLevelUnlocked.Get()) {
        const bool on = level > 0;
        if (unlocked->activeSelf() != on) unlocked->SetActive(on);
    }
}

// With a capacity of 4, a floor with 3 visitors accepts one more and a floor with 4 does not.
// Nothing is reserved here; the count changes only through IncVistor or SetData.
bool BaseFloor::CanWatch() const {
    return _mFloorInfo && mVistorNum < _mFloorInfo->VistorCapacity();
}

// Picks a random world position on a ring 6.5 to 8 units from the floor's centre, at the floor's
// own height. An angle of 0 points along +z and pi/2 along +x. Positions are not remembered, so
// two calls may give nearly the same spot.
engine::Vector3 BaseFloor::TakeWatchPos() const {
    const float pi = std::numbers::pi_v<float>;
    const float theta = engine::Random::Range(-pi, pi);
    const float r = engine::Random::Range(WATCH_RADIUS_MIN, WATCH_RADIUS_MAX);
    const engine::Vector3 p = transform()->position();
    return {p.x + r * std::sin(theta), p.y, p.z + r * std::cos(theta)};
}

bool BaseFloor::ShowsPrestigePad() const {
    return _mFloorInfo && _mFloorInfo->OffersPrestige() && mPrestigePad;
}

void BaseFloor::ShowPads() {
    const bool prestige = ShowsPrestigePad();
    if (engine::GameObject* pad = mPrestigePad.Get(); pad && pad->activeSelf() != prestige)
        pad->SetActive(prestige);
    // The floor pad wants the opposite state to the prestige pad, so being equal to prestige is
    // what calls for a change.
    if (engine::GameObject* pad = mFloorPad.Get(); pad && pad->activeSelf() == prestige)
        pad->SetActive(!prestige);
}

void BaseFloor::TriggerSpendView(bool onPad) {
    if (!_mFloorInfo) return;
    // The locked floor's pad and the prestige pad grow under the avatar; an open floor's level
    // pad does not.
    engine::Transform* pad = nullptr;
    if (!_mFloorInfo->IsUnlock())
        pad = mScaledLockedView.Get();
    else if (ShowsPrestigePad())
        pad = mScaledPrestigeView.Get();
    if (!pad) return;
    // Starting again from scale 1 keeps repeated calls from growing the pad further each time. Off
    // the pad, this reset is all that happens: it snaps back without a tween.
    mPadTween.Kill();
    pad->SetLocalScale(engine::Vector3(1));
    if (onPad)
        mPadTween = engine::Tweens::Scale(pad, engine::Vector3(PAD_GROW_SCALE, 1, PAD_GROW_SCALE),
                                          PAD_GROW_SECONDS)
                        .SetTarget(pad);
}

// Holds only until the next LogicUpdate, which applies the bound floor's own level again.
void BaseFloor::SetUIView() {
    SetLevelShow(1);
    if (auto* ui = mBaseFloorUnlockedUI.Get()) ui->SetInvisible();
    if (auto* ui = mBaseFlooLockedUI.Get()) ui->SetInvisible();
    if (auto* ui = mBaseFloorPrestigeUI.Get()) ui->SetInvisible();
    if (engine::GameObject* models = mModels.Get()) models->SetActive(false);
}

void BaseFloor::SetStageView(BaseFactory* factory, FloorInfo* floor) {
    // Comes first because it turns the models on and applies the floor's level, which the lines
    // below then override. The locked label is left as SetData set it.
    SetData(factory, floor);
    SetLevelShow(0);
    if (auto* ui = mBaseFloorUnlockedUI.Get()) ui->SetInvisible();
    if (auto* ui = mBaseFloorPrestigeUI.Get()) ui->SetInvisible();
    if (engine::GameObject* models = mModels.Get()) models->SetActive(false);
}

const engine::ComponentFields& BaseFloor::Fields() {
    static const engine::ComponentFields table{GS_FIELDS(
        BaseFloor, mScaledLockedView, mModels, mBaseFloorUnlockedUI, mBaseFlooLockedUI,
        mResetPosModels, mBaseFloorPrestigeUI, mFloorPad, mPrestigePad, mScaledPrestigeView)};
    return table;
}
