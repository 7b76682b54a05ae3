/*
 * Moves a follow rig towards its place behind the target and picks which enabled rig is live.
 * UpdateRig takes the goal from DesiredPosition and covers part of the way with Damp; the rotation
 * is read but never changed. Enabling and disabling maintain the shared list that Live searches.
 */
#include "engine/render/VirtualCamera.h"

#include "engine/render/Camera.h"
#include "engine/scene/Prefab.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

// The share covered is 1 - 0.01^(dt/time): an amount of 10 with time 1 and dt 0.5 gives 9. Time is
// tested first, so an undamped axis arrives even when dt is 0.
float Damp(float amount, float time, float dt) {
    if (time <= 0) return amount;
    if (dt <= 0) return 0;
    constexpr float kLn100 = 4.605170186f;  // 1 % left after `time`
    return amount * (1 - std::exp(-kLn100 / time * dt));
}

Vector3 VirtualCamera::DesiredPosition() const {
    Transform* target = mFollow.Get();
    if (!target) return transform()->position();
    return target->position() - transform()->forward() * mBody.cameraDistance;
}

void VirtualCamera::UpdateRig(float dt) {
    Vector3 desired = DesiredPosition();
    if (!mPreviousStateValid) {
        transform()->SetPosition(desired);
        mPreviousStateValid = true;
        return;
    }
    Quaternion rotation = transform()->rotation();
    Vector3 current = transform()->position();
    // The offset is turned into the rig's own axes so that each damping time acts along a camera
    // axis, then the step is turned back into world space.
    Vector3 local = glm::inverse(rotation) * (desired - current);
    Vector3 step(Damp(local.x, mBody.damping.x, dt), Damp(local.y, mBody.damping.y, dt),
                 Damp(local.z, mBody.damping.z, dt));
    transform()->SetPosition(current + rotation * step);
}

VirtualCamera* VirtualCamera::Live() {
    VirtualCamera* best = nullptr;
    // Using >= lets the later entry win a tie: priorities 10, 20, 20 give the third.
    for (VirtualCamera* v : sEnabled)
        if (!best || v->mPriority >= best->mPriority) best = v;
    return best;
}

bool VirtualCamera::IsLive() const {
    return Live() == this;
}

void VirtualCamera::OnEnable() {
    sEnabled.push_back(this);
    // A rig enabled again jumps to its target instead of gliding from where it was left.
    mPreviousStateValid = false;
}

void VirtualCamera::OnDisable() {
    std::erase(sEnabled, this);
}

const ComponentFields& VirtualCamera::Fields() {
    static const ComponentFields table{
        {"priority", &VirtualCamera::mPriority},
        {"follow", &VirtualCamera::mFollow},
        {"cameraDistance", fields::Nested(&VirtualCamera::mBody, &FramingBody::cameraDistance)},
        {"damping", fields::Nested(&VirtualCamera::mBody, &FramingBody::damping)},
        {"lens", &VirtualCamera::ReadLensField}};
    return table;
}

void VirtualCamera::ReadLensField(const nlohmann::json& fields, PrefabContext& context) {
    const nlohmann::json& lens = fields.at("lens");
    if (lens.is_object())
        ReadLens(lens, mLens, context);
    else
        context.ReportError("lens must be an object");
}

}  // namespace engine
