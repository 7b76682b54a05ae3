#pragma once
// A visitor robot of a factory view. Its route (gate queue, floors, leaving) is driven by a
// behaviour tree; this class holds what the factory view's lists and the floors need of it.
#include "engine/anim/Animator.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

class BaseFactory;
class BaseFloor;

class Robot : public engine::Component {
    GS_COMPONENT(Robot)
public:
    // Set in the robot's template.
    engine::Ref<engine::Animator> mAnimator;
    engine::Ref<engine::GameObject> mRobotSkin;
    float mSpeed = 3;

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

    void Deserialize(const nlohmann::json& fields, engine::PrefabContext& context) override;

private:
    engine::Ref<BaseFactory> _mBaseFactory;
};
