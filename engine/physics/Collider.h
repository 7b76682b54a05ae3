#pragma once
// A collision shape on the ground plane. The world is flat: a collider is the footprint of its
// object on the plane (x, z), placed by its transform's world position, yaw and scale each fixed
// step and at every character move. Solid colliders block character controllers; trigger
// colliders (isTrigger) report enter, stay and exit to the components of both objects when a
// trigger source (a character controller, or a collider marked triggerSource) overlaps them.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentFields.h"
#include "engine/scene/Transform.h"

#include <cstdint>
#include <string_view>

namespace engine {

/// A collider's footprint in world units on the ground plane (x, z) → (x, y).
struct PlanarShape {
    enum class Kind { Circle, Box };
    Kind kind = Kind::Circle;
    Vector2 position{0};     // world centre of the shape
    float angle = 0;         // radians, counter-clockwise on the (x, z) plane
    float radius = 0;        // circle
    Vector2 halfExtents{0};  // box, along its own axes
};

class Collider : public Component {
public:
    bool isTrigger() const { return mIsTrigger; }
    void SetIsTrigger(bool isTrigger);
    /// Reports the triggers it overlaps, as a character controller does.
    bool triggerSource() const { return mTriggerSource; }
    void SetTriggerSource(bool source);
    /// The layers it is on, and the layers it meets, for triggers only (solid shapes block
    /// whatever they block): a trigger pair forms only when each side's layers are in the
    /// other's mask. Everything is on layer 1 and meets every layer unless told otherwise; a
    /// source with an empty mask overlaps no trigger at all.
    uint32_t triggerLayers() const { return mTriggerLayers; }
    void SetTriggerLayers(uint32_t layers) { mTriggerLayers = layers; }
    uint32_t triggerMask() const { return mTriggerMask; }
    void SetTriggerMask(uint32_t mask) { mTriggerMask = mask; }
    /// Offset of the shape from the object's origin, in local space.
    const Vector3& center() const { return mCenter; }
    void SetCenter(const Vector3& center) {
        mCenter = center;
        transform()->NoteChange();
    }

    bool CompareTag(std::string_view tag) const;
    virtual bool IsTriggerSource() const { return mTriggerSource; }

    /// The footprint where the transform is now.
    PlanarShape WorldShape() const;

    void OnEnable() override;
    void OnDisable() override;
    static const engine::ComponentFields& Fields();

protected:
    /// The footprint in the object's local plane, before its scale and yaw.
    virtual PlanarShape LocalShape() const = 0;

private:
    bool mIsTrigger = false;
    bool mTriggerSource = false;
    uint32_t mTriggerLayers = 1;
    uint32_t mTriggerMask = ~0u;
    Vector3 mCenter{0};
};

class BoxCollider final : public Collider {
    GS_COMPONENT(BoxCollider)
public:
    const Vector3& size() const { return mSize; }
    void SetSize(const Vector3& size) {
        mSize = size;
        transform()->NoteChange();
    }
    static const engine::ComponentFields& Fields();

protected:
    PlanarShape LocalShape() const override;

private:
    Vector3 mSize{1};
};

class CircleCollider : public Collider {
    GS_COMPONENT(CircleCollider)
public:
    float radius() const { return mRadius; }
    void SetRadius(float radius) {
        mRadius = radius < 0 ? 0 : radius;
        transform()->NoteChange();
    }
    static const engine::ComponentFields& Fields();

protected:
    PlanarShape LocalShape() const override;

private:
    float mRadius = 0.5f;
};

/// A standing capsule; seen from above it is a circle of its radius (the height only matters to
/// a 3D world and is kept for the prefab).
class CapsuleCollider final : public CircleCollider {
    GS_COMPONENT(CapsuleCollider)
public:
    float height() const { return mHeight; }
    void SetHeight(float height) { mHeight = height; }
    static const engine::ComponentFields& Fields();

private:
    float mHeight = 2;
};

}  // namespace engine
