#pragma once
// The camera manager's view of the cameras it drives: the virtual cameras of the rig (follow
// target, framing distance and damping, lens) and the real scene cameras (enabled flag, lens,
// pose). The manager works only through these, so it can be bound to whichever components carry
// the cameras, and tested without a renderer.
#include "engine/core/Math.h"
#include "engine/render/Lens.h"

namespace engine {
class Transform;
}

namespace Vornex::Mgrs {

/// Camera optics: a perspective lens with a vertical field of view, or an orthographic one whose
/// size is half the view height in world units.
using CameraLens = engine::Lens;

/// A virtual camera of the rig: it frames its follow target from a camera distance, easing
/// towards it with per-axis damping, and hands its pose and lens to the scene camera.
class VirtualCameraRig {
public:
    virtual ~VirtualCameraRig() = default;
    /// The virtual camera's own pose (rotations are applied here).
    virtual engine::Transform* transform() const = 0;
    virtual engine::Transform* follow() const = 0;
    virtual void SetFollow(engine::Transform* target) = 0;
    virtual float cameraDistance() const = 0;
    virtual void SetCameraDistance(float distance) = 0;
    virtual engine::Vector3 damping() const = 0;
    virtual void SetDamping(const engine::Vector3& damping) = 0;
    virtual CameraLens lens() const = 0;
    virtual void SetLens(const CameraLens& lens) = 0;
};

/// A camera that draws the scene (the main camera, or the one that draws labels in the scene).
class SceneCamera {
public:
    virtual ~SceneCamera() = default;
    virtual engine::Transform* transform() const = 0;
    virtual bool enabled() const = 0;
    virtual void SetEnabled(bool enabled) = 0;
    virtual CameraLens lens() const = 0;
    virtual void SetLens(const CameraLens& lens) = 0;
};

}  // namespace Vornex::Mgrs
