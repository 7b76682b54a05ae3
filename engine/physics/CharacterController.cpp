/*
 * Moves a circle over the ground by asking Physics to slide it along solids, then applies the
 * result to the transform. Each move records its collision flags and velocity for later reading.
 */
#include "engine/physics/CharacterController.h"

#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Transform.h"

namespace engine {

PlanarShape CharacterController::LocalShape() const {
    PlanarShape s;
    s.kind = PlanarShape::Kind::Circle;
    s.radius = mRadius;
    return s;
}

CollisionFlags CharacterController::Move(const Vector3& delta) {
    mFlags = CollisionFlags::None;
    // A disabled controller neither moves nor updates its velocity, which keeps the value of the
    // last real move.
    if (!isActiveAndEnabled()) return mFlags;
    Physics::SyncSolids(this);
    bool blocked = false;
    Vector2 moved = Physics::Slide(this, {delta.x, delta.z}, &blocked);
    Vector3 step(moved.x, delta.y, moved.y);
    // Every query brings the shapes up to date first, so the move leaves its own for the next.
    transform()->SetPosition(transform()->position() + step);
    float dt = Time::deltaTime();
    // Based on the distance actually covered, so a blocked move reports less than was asked for; a
    // zero frame time gives zero velocity.
    mVelocity = dt > 0 ? step / dt : Vector3(0);
    if (blocked) mFlags = CollisionFlags::Sides;
    return mFlags;
}

const ComponentFields& CharacterController::Fields() {
    static const ComponentFields table{
        Collider::Fields(),
        {{"radius", &CharacterController::SetRadius},
         {"height", &CharacterController::mHeight},
         {"collideWithControllers", &CharacterController::mCollideWithControllers}}};
    return table;
}

}  // namespace engine
