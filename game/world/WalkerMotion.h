#pragma once
// The procedural motion of a walker's body, chosen by the "AnimType" of the nearest animator
// above it: a slow breathe when idle (0), a bobbing trot with a forward lean when walking (1) or
// running (2), a happy hop while watching a show (101). It runs on the animator's clock, so a
// faster animator (the speed boost) trots faster too.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentFields.h"
#include "engine/scene/Object.h"

namespace engine {
class Animator;
}

class WalkerMotion : public engine::Component {
    GS_COMPONENT(WalkerMotion)
public:
    float bob = 0.12f;     ///< height of a step
    float stepRate = 3.f;  ///< steps per second of animator time
    float lean = 8.f;      ///< degrees forward while moving

    static const engine::ComponentFields& Fields();

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Animator* FindAnimator() const;

    engine::Ref<engine::Animator> mAnimator;
    engine::Vector3 mBasePos{0, 0, 0};
    engine::Quaternion mBaseRot{1, 0, 0, 0};
    engine::Vector3 mBaseScale{1, 1, 1};
};
