#pragma once
// The physics world of the ground plane, on Box2D's dynamic tree (broad phase), shape casts and
// overlap tests. Colliders register while active and enabled, and follow their transforms
// whenever a query, a move or the step looks at them. Each fixed step (the app loop calls Step
// once it is switched on) trigger pairs are updated: enter on the first step two shapes overlap,
// stay on every later step, exit on the step they part — or at once when either collider is
// disabled, deactivated or destroyed.
#include "engine/core/EngineState.h"
#include "engine/core/Math.h"

#include <vector>

namespace engine {

class Collider;
class CharacterController;

class Physics {
public:
    /// Brings the triggers and their sources up to date, then delivers trigger enter, stay
    /// and exit.
    static void Step();
    /// Moves every collider whose transform changed since the last sync.
    static void SyncTransforms();
    /// An empty world for a new engine context.
    static std::unique_ptr<ModuleState> NewContextState();

    /// Colliders whose footprint overlaps the circle at (center.x, center.z).
    static std::vector<Collider*> OverlapCircle(const Vector3& center, float radius,
                                                bool includeTriggers = true);
    static int ColliderCount();
    /// Trigger pairs that last now (enter told, exit not yet).
    static int TriggerPairCount();

private:
    friend class Collider;
    friend class CharacterController;
    static void Register(Collider* c);
    static void Unregister(Collider* c);
    /// After a collider turned trigger or solid, or source or not.
    static void Reclassify(Collider* c);
    /// SyncTransforms for what a move of `mover` looks at: the fixed solids and, if it
    /// collides with them, the controllers.
    static void SyncSolids(const CharacterController* mover);
    /// Slides the controller's circle by delta on the plane; returns the displacement made.
    static Vector2 Slide(CharacterController* c, Vector2 delta, bool* blocked);
};

}  // namespace engine
