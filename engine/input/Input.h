#pragma once
// The frame's pointer and keyboard state.
//
// Coordinates are screen pixels with the origin at the top-left corner and y growing downwards.
// The pointer is the mouse on the desktop and the first finger on a touch screen; further
// fingers do not move it.
//
// Feeding (platform back ends and scripted sources):
//   engine::Input::FeedPointer(engine::PointerPhase::Down, {x, y});   // button / finger down
//   engine::Input::FeedPointer(engine::PointerPhase::Move, {x, y});   // motion, pressed or not
//   engine::Input::FeedPointer(engine::PointerPhase::Up, {x, y});     // button / finger up
//   engine::Input::FeedScroll(notches);  engine::Input::FeedKey(KeyCode::Space, true);
// Fed events are queued and applied when the frame's input phase ends (after the platform's
// events and every FramePhase::Input hook), so everything that runs later in the frame reads one
// consistent state. The pointer makes at most one down or up transition per frame: a press and
// a release fed in the same frame are seen as down in this frame and up in the next, so no tap
// is ever lost between two reads.
#include "engine/core/EngineState.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"

#include <functional>
#include <memory>

namespace engine {

enum class PointerPhase { Down, Move, Up };

class Input {
public:
    // ---- Feeding ----
    /// Queues a pointer event. pointerId tells fingers apart (the mouse is 0); only the finger
    /// that went down while no other was down drives the pointer until it is lifted.
    static void FeedPointer(PointerPhase phase, Vector2 position, int pointerId = 0);
    /// Queues wheel (or pinch) movement: positive away from the user / fingers spreading.
    static void FeedScroll(float delta);
    static void FeedKey(KeyCode key, bool down);

    // ---- Reading (valid for the whole frame) ----
    /// The pointer went down in this frame.
    static bool GetPointerDown();
    /// The pointer is down (pressed in this frame or earlier, not yet released).
    static bool GetPointer();
    /// The pointer was released in this frame.
    static bool GetPointerUp();
    static Vector2 pointerPosition();
    /// Movement since the previous frame, in pixels.
    static Vector2 pointerDelta();
    /// The wheel (or pinch) movement of this frame.
    static float scrollDelta();
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);

    /// Whether the pointer is over an interface element; the interface toolkit answers it by
    /// installing a predicate. Without one nothing is over the interface.
    static bool IsPointerOverUI();
    using OverUIPredicate = std::function<bool(Vector2 position)>;
    static void SetPointerOverUIPredicate(OverUIPredicate predicate);

    /// Feeds that stand in for a device (scripted runs). The app loop runs them once per
    /// frame, before the frame's input is latched.
    static Event<>& Sources();

    // ---- Driven by the app loop ----
    /// Applies the queued events to this frame's state.
    static void BeginFrame();
    /// No events, keys, sources or predicate for a new engine context.
    static std::unique_ptr<ModuleState> NewContextState() { return sState.InstallFresh(); }

private:
    struct Queued;
    struct State {
        // The latched frame, read inline.
        bool down = false;
        bool held = false;
        bool up = false;
        Vector2 position{0, 0};
        Vector2 previousPosition{0, 0};
        float scroll = 0;
        // What is fed until the next latch.
        std::unique_ptr<Queued> queued;
        State();
        ~State();
    };
    static inline StateSlot<State> sState;
};

inline bool Input::GetPointerDown() {
    return sState->down;
}
inline bool Input::GetPointer() {
    return sState->held;
}
inline bool Input::GetPointerUp() {
    return sState->up;
}
inline Vector2 Input::pointerPosition() {
    return sState->position;
}
inline Vector2 Input::pointerDelta() {
    return sState->position - sState->previousPosition;
}
inline float Input::scrollDelta() {
    return sState->scroll;
}

}  // namespace engine
