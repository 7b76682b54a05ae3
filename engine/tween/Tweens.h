#pragma once
// The tween manager and the tween factories. The app loop calls Update after the routines once
// tweens are switched on there; the app does it at start-up, tests that run frames in set-up.
#include "engine/core/EngineState.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Object;
class Transform;

/// A float property seen through a getter and a setter (an opacity group's alpha, a volume).
struct FloatAccessor {
    std::function<float()> get;
    std::function<void(float)> set;
};

class Tweens {
public:
    /// Advances every tween by this frame's scaled or unscaled delta.
    static void Update();
    /// Drops every tween without end steps (scene teardown, tests).
    static void KillAll();
    /// No tweens, for a new engine context (which kills its own when it ends).
    static std::unique_ptr<ModuleState> NewContextState();
    /// Kills every tween tied to target, with or without their end steps.
    static void Kill(const Object* target, bool complete = false);
    /// Tweens still running or waiting for their delay.
    static int ActiveCount();

    // Transform tweens; each is tied to the transform's object.
    static TweenHandle Move(Transform* t, const Vector3& worldTo, float duration);
    static TweenHandle LocalMove(Transform* t, const Vector3& to, float duration);
    static TweenHandle LocalMoveX(Transform* t, float x, float duration);
    static TweenHandle Scale(Transform* t, const Vector3& to, float duration);
    static TweenHandle Scale(Transform* t, float to, float duration) {
        return Scale(t, Vector3(to), duration);
    }
    /// Adds localEulerDelta (degrees, beyond 360 allowed) to the local Euler angles.
    static TweenHandle LocalRotateBy(Transform* t, const Vector3& localEulerDelta, float duration);
    /// Follows a Catmull-Rom curve in local space from the current local position through every
    /// waypoint, at constant speed along the curve (its length is measured with `resolution`
    /// samples per segment). Orientation is left alone.
    static TweenHandle LocalPath(Transform* t, std::vector<Vector3> waypoints, float duration,
                                 int resolution = 10);

    /// Any float, from its current value to `to`.
    static TweenHandle To(FloatAccessor property, float to, float duration);
    /// An opacity from its current value to `to`; owner ties the tween to the object holding it.
    static TweenHandle Fade(FloatAccessor opacity, float to, float duration,
                            const Object* owner = nullptr);
    static TweenHandle Fade(float& opacity, float to, float duration, const Object* owner);
    /// Runs action after seconds (a tween with no property; kill it to cancel).
    static TweenHandle Delay(float seconds, std::function<void()> action);

    /// Adds a tween of a custom property; the factories above use it.
    static TweenHandle Add(std::unique_ptr<detail::Tweener> tweener, float duration,
                           const Object* target);

private:
    static std::vector<std::shared_ptr<detail::TweenState>>& Active();
};

}  // namespace engine
