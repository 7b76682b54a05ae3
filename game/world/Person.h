/*
 * A component driven through public calls for moving, stopping, spending and coin-flight effects,
 * while the trigger overrides receive its collider contacts. The touched floor and the bound
 * factory can be read from outside but not replaced there; the flight target has both a getter and
 * a setter.
 */
#pragma once
// The player's avatar: runs where the joystick points, pays into the pad it stands still on in
// instalments, and picks up the cash piles it walks into.
#include "engine/anim/Animator.h"
#include "engine/core/Math.h"
#include "engine/physics/CharacterController.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentFields.h"
#include "engine/scene/Object.h"

class BaseFactory;
class BaseFloor;

class Person : public engine::Component {
    GS_COMPONENT(Person)
public:
    static constexpr float HEADING_SMOOTH_TIME = 0.2f;
    static constexpr float FLY_INTERVAL = 0.1f;

    // Set in the avatar's template.
    engine::Ref<engine::Animator> mAnimator;
    engine::Ref<engine::CharacterController> mCharacterController;
    float mSpeed = 3;

    float _refRotationVelocity = 0;
    // Null while no floor is held, so test the result before using it; mBaseFactory() likewise
    // gives null while no factory is bound.
    BaseFloor* mTriggeredFloor() const { return _mTriggeredFloor.Get(); }
    const engine::Vector3& mFlyTarget() const { return _mFlyTarget; }
    void SetmFlyTarget(const engine::Vector3& target) { _mFlyTarget = target; }
    BaseFactory* mBaseFactory() const { return _mBaseFactory.Get(); }
    bool mEnableTrigger = true;

    void SetData(BaseFactory* factory);
    void ClearData();
    void LogicUpdate();
    void Move(const engine::Vector2& direction);
    void PlayRun(float speed);
    // Standing still is a run at speed zero, so PlayRun must accept 0 as well as running speeds.
    void Stop() { PlayRun(0); }
    void SpendCoin(double amount);
    void ShowFlyEffectV2(const engine::Vector3& from, const engine::Vector3& target, int count,
                         float interval, float flyTime);
    void ShowFlyEffectV1(const engine::Vector3& from, const engine::Vector3& target, int count,
                         float interval, float flyTime, float height);

    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerStay(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

    static const engine::ComponentFields& Fields();

private:
    engine::Ref<BaseFloor> _mTriggeredFloor;
    // Stays at the world origin until SetmFlyTarget is called.
    engine::Vector3 _mFlyTarget{0};
    engine::Ref<BaseFactory> _mBaseFactory;
};
