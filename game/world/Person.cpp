/*
 * Moves the player's avatar and turns what it touches into cash pickups and payments. Move steps,
 * turns and animates it from a joystick direction, while the trigger callbacks react to tagged
 * colliders: entering cash collects it, and standing still on a pad pays for it. mEnableTrigger
 * links the two: a completed purchase clears it and Move sets it, so nothing more is bought until
 * Move is called again. OnTriggerStay also records the pad's position in _mFlyTarget, which
 * SpendCoin uses as the end point for banknotes taken from the object pool.
 */
#include "game/world/Person.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "framework/data/ObjectPool.h"
#include "framework/data/SoundMgr.h"
#include "framework/data/SoundNames.h"
#include "game/data/ResConfig.h"
#include "game/data/Tags.h"
#include "game/economy/DataMgr.h"
#include "game/economy/FactoryInfo.h"
#include "game/economy/FloorInfo.h"
#include "game/world/BaseFactory.h"
#include "game/world/BaseFloor.h"
#include "game/world/BaseFloorCash.h"
#include "game/world/FxCashProxy.h"
#include "game/world/HudAnchors.h"
#include "game/world/PermanentWindows.h"
#include "game/world/Steering.h"

#include <cmath>

namespace {
const char* kAnimType = "AnimType";
constexpr int kAnimIdle = 0;
constexpr int kAnimRun = 2;
const char* kParticleFolder = "Particle";
const char* kCashTemplate = "Cash";

float BoostMul() {
    return DataMgr::Instance()->GetBoostSpeedMul();
}

// With no steering present the avatar counts as standing still, so pads may charge it.
bool JoystickMoving() {
    Steering* steering = Steering::Current();
    return steering && steering->IsMoving();
}

// Null when the pool has no template; callers then skip that note. A pooled object without an
// FxCashProxy is given one.
FxCashProxy* TakeBanknote() {
    engine::GameObject* go = ObjectPool::Instance().Get(kParticleFolder, kCashTemplate);
    if (!go) {
        engine::LogError("Person: no banknote template Prefab/{}/{}", kParticleFolder,
                         kCashTemplate);
        return nullptr;
    }
    auto* proxy = go->GetComponent<FxCashProxy>();
    return proxy ? proxy : go->AddComponent<FxCashProxy>();
}
}  // namespace

void Person::SetData(BaseFactory* factory) {
    _mBaseFactory = factory;
}

void Person::ClearData() {
    // The floor is forgotten before the object goes back, so a reused avatar does not start with
    // the last one's pad.
    _mTriggeredFloor.Reset();
    ObjectPool::Instance().Recycle(gameObject());
}

void Person::LogicUpdate() {
    if (engine::Animator* animator = mAnimator.Get()) animator->SetSpeed(BoostMul());
}

void Person::Move(const engine::Vector2& d) {
    // Set for a zero vector too: the call itself re-arms the pads, not the distance moved.
    mEnableTrigger = true;
    engine::Vector3 direction(d.x, 0, d.y);
    const float length = glm::length(direction);
    // Only the direction matters: (0.3, 0.4) becomes (0.6, 0, 0.8), so a half-pushed stick still
    // gives full speed.
    direction = length > 0.00001f ? direction / length : engine::Vector3(0);
    PlayRun(glm::length(d));
    const float dt = engine::Time::deltaTime();
    const engine::Vector3 delta = direction * mSpeed * BoostMul() * dt;
    if (engine::CharacterController* controller = mCharacterController.Get())
        controller->Move(delta);
    else
        transform()->Translate(delta);
    // With no direction, atan2(0, 0) would be 0 and turn the avatar toward +z; returning here
    // keeps its heading.
    if (length <= 0.00001f) return;
    // Yaw 0 faces +z and 90 faces +x.
    const float target = std::atan2(direction.x, direction.z) * engine::math::Rad2Deg;
    const float current = transform()->eulerAngles().y;
    const float yaw = engine::math::SmoothDampAngle(current, target, _refRotationVelocity,
                                                    HEADING_SMOOTH_TIME, dt);
    transform()->SetRotation(engine::math::Euler({0, yaw, 0}));
}

void Person::PlayRun(float speed) {
    if (engine::Animator* animator = mAnimator.Get())
        animator->SetInteger(kAnimType, speed > 0 ? kAnimRun : kAnimIdle);
}

void Person::SpendCoin(double) {
    SoundMgr::Play(SoundNames::PadTick);
    const ResConfig& cfg = ResConfig::DefaultOrBuiltIn();
    // Enough notes to fill one spend interval, rounded down: 0.5 s at 0.2 s apart gives 2, and an
    // interval shorter than FLY_INTERVAL gives none.
    const int count = static_cast<int>(cfg.SpendInterval / FLY_INTERVAL);
    // Without a display the notes start at their own target.
    const engine::Vector3 from = HudAnchors::CoinCounterOr(_mFlyTarget);
    ShowFlyEffectV2(from, _mFlyTarget, count, FLY_INTERVAL, cfg.FlyCoinTime);
}

void Person::ShowFlyEffectV2(const engine::Vector3& from, const engine::Vector3& target, int count,
                             float interval, float flyTime) {
    // Notes are staggered by index: with an interval of 0.1 the first three get 0, 0.1 and 0.2.
    for (int i = 0; i < count; ++i)
        if (FxCashProxy* note = TakeBanknote())
            note->SetDataV2(from, target, flyTime, static_cast<float>(i) * interval);
}

void Person::ShowFlyEffectV1(const engine::Vector3& from, const engine::Vector3& target, int count,
                             float interval, float flyTime, float height) {
    for (int i = 0; i < count; ++i)
        if (FxCashProxy* note = TakeBanknote())
            note->SetDataV1(from, target, height, flyTime, static_cast<float>(i) * interval);
}

void Person::OnTriggerEnter(engine::Collider* other) {
    engine::LogDebug("OnTriggerEnter");
    if (!other || !other->gameObject()->CompareTag(Tags::Cash)) return;
    if (auto* cash = other->gameObject()->GetComponentInParent<BaseFloorCash>()) cash->TakeCash();
}

void Person::OnTriggerStay(engine::Collider* other) {
    if (!mEnableTrigger || !other) return;
    engine::GameObject* go = other->gameObject();
    _mFlyTarget = go->transform()->position();
    const bool moving = JoystickMoving();
    const bool prestigePad = go->CompareTag(Tags::TriggerFloorPrestige);
    if (prestigePad || go->CompareTag(Tags::TriggerFloor)) {
        BaseFloor* floor = go->GetComponentInParent<BaseFloor>();
        if (!floor) return;
        FloorInfo* info = floor->mFloorInfo();
        // Dereferences info, so it may only be called after the null test below.
        const auto spend = [&] {
            return prestigePad ? info->SpendPrestigeCoin(PlayPayment())
                               : info->SpendCoin(PlayPayment());
        };
        // A prestige starts the floor over: a popup the game opens by itself (it lets go of the
        // joystick) must not leave the avatar paying one on a pad it was only walking across.
        const bool pausedByWindow = prestigePad && OpenWindowsBesidesPermanent() > 0;
        // The order matters: spend() comes last, so nothing is paid while moving, without floor
        // data or during the pause.
        if (!moving && info && !pausedByWindow && spend()) {
            SoundMgr::Play(SoundNames::Purchase);
            mEnableTrigger = false;
            engine::LogInfo("mEnableTrigger false");
        }
        // A purchase that unlocked, levelled or prestiged the floor gave this view back to the
        // pool; the rebuilt view's own pad takes over from the next physics step.
        if (!floor->gameObject()->activeInHierarchy()) return;
        // Runs while moving too, so the spend view follows the avatar from pad to pad; the
        // comparison switches views only on a change of floor.
        if (floor != _mTriggeredFloor.Get()) {
            if (BaseFloor* old = _mTriggeredFloor.Get()) old->TriggerSpendView(false);
            _mTriggeredFloor = floor;
            floor->TriggerSpendView(true);
        }
        return;
    }
    BaseFactory* factory = _mBaseFactory.Get();
    FactoryInfo* info = factory ? factory->mFacInfo() : nullptr;
    if (!info || moving) return;
    SpendCoinAttr* attr = nullptr;
    if (go->CompareTag(Tags::TriggerGateMainLV))
        attr = info->mAttrGateMainLV.get();
    else if (go->CompareTag(Tags::TriggerGateCheckTimeLV))
        attr = info->mAttrGateCheckTimeLV.get();
    // attr stays null for colliders with other tags, and then nothing is paid.
    if (attr && attr->TrySpendCoin(PlayPayment())) {
        SoundMgr::Play(SoundNames::Purchase);
        mEnableTrigger = false;
    }
}

void Person::OnTriggerExit(engine::Collider* other) {
    engine::LogDebug("OnTriggerExit false");
    if (!other) return;
    engine::GameObject* go = other->gameObject();
    if (!go->CompareTag(Tags::TriggerFloor) && !go->CompareTag(Tags::TriggerFloorPrestige)) return;
    if (BaseFloor* floor = _mTriggeredFloor.Get()) {
        floor->TriggerSpendView(false);
        // Forgetting the floor lets OnTriggerStay show the view again when the avatar returns to
        // the same pad.
        _mTriggeredFloor.Reset();
    }
}

const engine::ComponentFields& Person::Fields() {
    static const engine::ComponentFields table{
        GS_FIELDS(Person, mAnimator, mCharacterController, mSpeed)};
    return table;
}
