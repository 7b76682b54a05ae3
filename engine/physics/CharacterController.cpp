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
    if (!isActiveAndEnabled()) return mFlags;
    Physics::SyncSolids();
    bool blocked = false;
    Vector2 moved = Physics::Slide(this, {delta.x, delta.z}, &blocked);
    Vector3 step(moved.x, delta.y, moved.y);
    // Every query brings the shapes up to date first, so the move leaves its own for the next.
    transform()->SetPosition(transform()->position() + step);
    float dt = Time::deltaTime();
    mVelocity = dt > 0 ? step / dt : Vector3(0);
    if (blocked) mFlags = CollisionFlags::Sides;
    return mFlags;
}

void CharacterController::Deserialize(const nlohmann::json& fields, PrefabContext& context) {
    Collider::Deserialize(fields, context);
    float radius = mRadius;
    if (prefab::Read(fields, "radius", radius, context)) SetRadius(radius);
    prefab::Read(fields, "height", mHeight, context);
    prefab::Read(fields, "collideWithControllers", mCollideWithControllers, context);
}

}  // namespace engine
