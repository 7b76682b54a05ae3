#pragma once
// Moves its object with collisions: Move(delta) slides the controller's circle along the solid
// colliders in its way at the call (no physics step, no dynamics). The controller is also a
// trigger source, so triggers it stands in report to it and to the objects it carries.
#include "engine/physics/Collider.h"
#include "engine/scene/ComponentFields.h"

namespace engine {

enum class CollisionFlags { None = 0, Sides = 1 };

class CharacterController final : public Collider {
    GS_COMPONENT(CharacterController)
public:
    float radius() const { return mRadius; }
    void SetRadius(float radius) {
        mRadius = radius < 0 ? 0 : radius;
        transform()->NoteChange();
    }
    float height() const { return mHeight; }
    void SetHeight(float height) { mHeight = height; }

    /// Moves by delta (world units); the part on the ground plane slides along solid colliders
    /// and never passes through one, however large the step. The height moves freely.
    CollisionFlags Move(const Vector3& delta);
    CollisionFlags collisionFlags() const { return mFlags; }
    /// The world is flat: a controller always stands on the ground.
    bool isGrounded() const { return true; }
    Vector3 velocity() const { return mVelocity; }

    /// Whether other character controllers stop this one (default on). Walkers that steer
    /// around one another turn it off and keep their distance themselves, walking or standing:
    /// pushing bodies wedge a crowd into knots it cannot undo, and a move that looks only at
    /// the fixed solids costs a crowd next to nothing.
    bool collideWithControllers() const { return mCollideWithControllers; }
    void SetCollideWithControllers(bool on) { mCollideWithControllers = on; }

    bool IsTriggerSource() const override { return true; }
    static const engine::ComponentFields& Fields();

protected:
    PlanarShape LocalShape() const override;

private:
    float mRadius = 0.5f;
    float mHeight = 2;
    bool mCollideWithControllers = true;
    CollisionFlags mFlags = CollisionFlags::None;
    Vector3 mVelocity{0};
};

}  // namespace engine
