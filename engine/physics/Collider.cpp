/*
 * Gives colliders their flat world shapes and keeps Physics informed of them. Each shape type
 * supplies a local outline, and WorldShape applies the center offset, rotation and scale to it.
 * Colliders register on enable and unregister on disable, while the trigger setters ask for
 * reclassification when a flag really changes. The field tables build on one another, so a derived
 * collider also accepts its base's fields.
 */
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

// Computed afresh from the transform at each call, with height dropped.
PlanarShape Collider::WorldShape() const {
    PlanarShape shape = LocalShape();
    Transform* t = transform();
    Vector3 world = t->TransformPoint(mCenter);
    // Mirrored scales are made positive so that radius and extents cannot turn negative.
    Vector3 scale = glm::abs(t->lossyScale());
    Vector3 right = t->TransformDirection(math::Right());
    shape.position = {world.x, world.z};
    // The angle runs from +x toward +z, so a right direction of (0, 0, 1) gives a quarter turn of
    // positive sign.
    shape.angle = std::atan2(right.z, right.x);
    // Radius and extents are both scaled whatever the kind. Under scale (2, 1, 3), radius 0.5
    // becomes 1.5 and half extents (1, 1) become (2, 3).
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

const engine::ComponentFields& Collider::Fields() {
    // Bit sets as numbers; -1 is every layer.
    auto bits = [](uint32_t& out, const nlohmann::json& f, const char* key, PrefabContext& c) {
        // Read as signed so that -1 can be written in data; the cast turns it into all 32 bits
        // set. A failed read returns before touching the mask.
        int value = 0;
        if (!prefab::Read(f, key, value, c)) return false;
        out = static_cast<uint32_t>(value);
        return true;
    };
    static const engine::ComponentFields table{{"isTrigger", &Collider::mIsTrigger},
                                               {"triggerSource", &Collider::mTriggerSource},
                                               {"center", &Collider::mCenter},
                                               {"triggerLayers", &Collider::mTriggerLayers, bits},
                                               {"triggerMask", &Collider::mTriggerMask, bits}};
    return table;
}

PlanarShape BoxCollider::LocalShape() const {
    PlanarShape s;
    s.kind = PlanarShape::Kind::Box;
    // The size is the full width and depth, so (2, 1, -4) gives half extents (1, 2); the y size
    // plays no part.
    s.halfExtents = Vector2(std::fabs(mSize.x), std::fabs(mSize.z)) * 0.5f;
    return s;
}
const engine::ComponentFields& BoxCollider::Fields() {
    static const engine::ComponentFields table{Collider::Fields(), {{"size", &BoxCollider::mSize}}};
    return table;
}

PlanarShape CircleCollider::LocalShape() const {
    PlanarShape s;
    s.kind = PlanarShape::Kind::Circle;
    s.radius = mRadius;
    return s;
}
const ComponentFields& CircleCollider::Fields() {
    // Radius goes through its setter, unlike the box's size, which is written straight to the
    // member.
    static const ComponentFields table{Collider::Fields(),
                                       {{"radius", &CircleCollider::SetRadius}}};
    return table;
}

const engine::ComponentFields& CapsuleCollider::Fields() {
    // Extends the circle's table, so a capsule reads radius and the common collider fields as well
    // as its height.
    static const engine::ComponentFields table{CircleCollider::Fields(),
                                               {{"height", &CapsuleCollider::mHeight}}};
    return table;
}

}  // namespace engine
