#include "engine/physics/Collider.h"

#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>

namespace engine {

bool Collider::CompareTag(std::string_view tag) const {
    return gameObject() && gameObject()->CompareTag(tag);
}

PlanarShape Collider::WorldShape() const {
    PlanarShape shape = LocalShape();
    Transform* t = transform();
    Vector3 world = t->TransformPoint(mCenter);
    Vector3 scale = glm::abs(t->lossyScale());
    Vector3 right = t->TransformDirection(math::Right());
    shape.position = {world.x, world.z};
    shape.angle = std::atan2(right.z, right.x);
    shape.radius *= std::max(scale.x, scale.z);
    shape.halfExtents *= Vector2(scale.x, scale.z);
    return shape;
}

void Collider::SetIsTrigger(bool isTrigger) {
    if (isTrigger == mIsTrigger) return;
    mIsTrigger = isTrigger;
    Physics::Reclassify(this);
}

void Collider::SetTriggerSource(bool source) {
    if (source == mTriggerSource) return;
    mTriggerSource = source;
    Physics::Reclassify(this);
}

void Collider::OnEnable() {
    Physics::Register(this);
}
void Collider::OnDisable() {
    Physics::Unregister(this);
}

void Collider::Deserialize(const nlohmann::json& fields, PrefabContext& context) {
    prefab::Read(fields, "isTrigger", mIsTrigger, context);
    prefab::Read(fields, "triggerSource", mTriggerSource, context);
    prefab::Read(fields, "center", mCenter, context);
    // Bit sets as numbers; -1 is every layer.
    int bits = 0;
    if (prefab::Read(fields, "triggerLayers", bits, context))
        mTriggerLayers = static_cast<uint32_t>(bits);
    if (prefab::Read(fields, "triggerMask", bits, context))
        mTriggerMask = static_cast<uint32_t>(bits);
}

PlanarShape BoxCollider::LocalShape() const {
    PlanarShape s;
    s.kind = PlanarShape::Kind::Box;
    s.halfExtents = Vector2(std::fabs(mSize.x), std::fabs(mSize.z)) * 0.5f;
    return s;
}
void BoxCollider::Deserialize(const nlohmann::json& fields, PrefabContext& context) {
    Collider::Deserialize(fields, context);
    prefab::Read(fields, "size", mSize, context);
}

PlanarShape CircleCollider::LocalShape() const {
    PlanarShape s;
    s.kind = PlanarShape::Kind::Circle;
    s.radius = mRadius;
    return s;
}
void CircleCollider::Deserialize(const nlohmann::json& fields, PrefabContext& context) {
    Collider::Deserialize(fields, context);
    float radius = mRadius;
    if (prefab::Read(fields, "radius", radius, context)) SetRadius(radius);
}

void CapsuleCollider::Deserialize(const nlohmann::json& fields, PrefabContext& context) {
    CircleCollider::Deserialize(fields, context);
    prefab::Read(fields, "height", mHeight, context);
}

}  // namespace engine
