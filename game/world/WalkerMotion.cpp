/*
 * Animates a walker in code by bobbing, leaning and squashing its transform. Awake saves the rest
 * pose and finds the animator; each update reads the animator's state and time and writes the pose
 * afresh from the saved one, so offsets never add up.
 */
#include "game/world/WalkerMotion.h"

#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Transform.h"

#include <cmath>

namespace {
constexpr float kTau = 6.2831853f;
constexpr int kIdle = 0, kWalk = 1, kRun = 2, kWatch = 101;
}  // namespace

engine::Animator* WalkerMotion::FindAnimator() const {
    // The search starts at this object and climbs to the root, so the nearest animator wins.
    for (engine::Transform* t = transform(); t; t = t->parent())
        if (auto* a = t->gameObject()->GetComponent<engine::Animator>()) return a;
    return nullptr;
}

void WalkerMotion::Awake() {
    mBasePos = transform()->localPosition();
    mBaseRot = transform()->localRotation();
    mBaseScale = transform()->localScale();
    mAnimator = engine::Ref<engine::Animator>(FindAnimator());
}

void WalkerMotion::Update() {
    engine::Animator* animator = mAnimator.Get();
    if (!animator) return;
    const float t = animator->stateTime();
    float up = 0, pitch = 0, squash = 0;
    switch (animator->GetInteger("AnimType")) {
        case kWalk:
        case kRun: {
            float rate = animator->GetInteger("AnimType") == kRun ? stepRate * 1.4f : stepRate;
            // The absolute sine peaks once per step: a rate of 2 gives two bounces a second.
            up = bob * std::fabs(std::sin(t * rate * kTau * 0.5f));
            pitch = lean;
            break;
        }
        case kWatch:
            up = 1.6f * bob * std::fabs(std::sin(t * kTau * 0.8f));
            // Runs at twice the sine's rate, so the body is flattest on the ground and tallest at
            // the top of each hop.
            squash = -0.04f * std::cos(t * kTau * 1.6f);
            break;
        case kIdle:
        default:
            squash = 0.02f * std::sin(t * kTau * 0.5f);
            break;
    }
    transform()->SetLocalPosition(mBasePos + engine::Vector3(0, up, 0));
    transform()->SetLocalRotation(mBaseRot * engine::math::Euler({pitch, 0, 0}));
    // Width gives way to height: a squash of 0.04 makes it 1.04 tall and 0.98 wide, nearly keeping
    // its volume.
    transform()->SetLocalScale(mBaseScale *
                               engine::Vector3(1 - squash * 0.5f, 1 + squash, 1 - squash * 0.5f));
}

const engine::ComponentFields& WalkerMotion::Fields() {
    static const engine::ComponentFields table{GS_FIELDS(WalkerMotion, bob, stepRate, lean)};
    return table;
}
