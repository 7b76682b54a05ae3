#pragma once
// Turns the frame's pointer into interface events: down, up, click (down and up on the same
// object, with a click count for double clicks), drag begin / drag / end once the pointer moved
// past a threshold, enter and exit as the object under the pointer changes, and scroll. The app
// loop runs Process once per frame, after the input is latched and before Update. A drag that
// starts on something other than the pressed object (a scroll view under a button) cancels the
// press: the button gets its up but no click.
#include "engine/core/EngineState.h"
#include "engine/core/Math.h"
#include "engine/ui/PointerEvents.h"

#include <vector>

namespace engine {

class GameObject;

class EventSystem {
public:
    /// Screen pixels the pointer must move from the press before a drag begins.
    static float dragThreshold();
    static void SetDragThreshold(float pixels);
    /// Seconds (unscaled) within which a second click on the same object counts as a double.
    static constexpr float DoubleClickTime = 0.3f;

    /// Lays out the canvases and dispatches this frame's pointer events.
    static void Process();
    /// The raycast targets under a screen point, top-most first.
    static std::vector<GameObject*> RaycastAll(Vector2 screen);
    /// Whether a raycast target of the interface is under the screen point.
    static bool IsPointerOverUI(Vector2 screen);
    /// The object under the pointer as of the latest Process (null when none).
    static GameObject* hovered();
    /// No hover, press or drag, and the default threshold, for a new engine context.
    static std::unique_ptr<ModuleState> NewContextState();

    /// The first enabled component of type T on go or its parents, or null.
    template <class T>
    static T* FindHandler(GameObject* go);
};

}  // namespace engine

#include "engine/scene/GameObject.h"

namespace engine {
template <class T>
T* EventSystem::FindHandler(GameObject* go) {
    for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
        for (auto& c : t->gameObject()->components())
            if (auto* h = ComponentCast<T>(c.get()); h && c->enabled() && !c->IsDestroyPending())
                return h;
    return nullptr;
}
}  // namespace engine
