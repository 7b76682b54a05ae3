#pragma once
// A timed script of pointer, wheel and key events for tests and the autoplay bot. Times are
// unscaled seconds since the run started; each frame's input phase feeds every step that is due,
// in time order (steps at the same time keep the order they were added in). The same script and
// frame deltas give the same run.
//
//   engine::ScriptedInput script;
//   script.Tap(0.5, {540, 960}).Drag(1.0, {540, 1200}, {540, 800}, 0.25);
//   script.Start();
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"

#include <map>
#include <variant>

namespace engine {

class ScriptedInput {
public:
    ScriptedInput() = default;
    ~ScriptedInput() { Stop(); }
    ScriptedInput(const ScriptedInput&) = delete;
    ScriptedInput& operator=(const ScriptedInput&) = delete;

    ScriptedInput& Press(double at, Vector2 position);
    ScriptedInput& Move(double at, Vector2 position);
    ScriptedInput& Release(double at, Vector2 position);
    /// Press, then release at the same place `hold` seconds later.
    ScriptedInput& Tap(double at, Vector2 position, double hold = 0.05);
    /// Press at `from`, move in `steps` even steps to `to` over `seconds`, release there.
    ScriptedInput& Drag(double at, Vector2 from, Vector2 to, double seconds, int steps = 10);
    ScriptedInput& Scroll(double at, float delta);
    ScriptedInput& Key(double at, KeyCode key, bool down);

    /// Feeds the script from the app loop's input phase until stopped or destroyed.
    void Start();
    void Stop();
    bool IsRunning() const { return mHook.Active(); }
    /// Every step has been fed.
    bool Finished() const { return mSteps.empty(); }

    /// Feeds every step due at `now` (the input-phase hook calls it with the frame's time).
    void FeedDue(double now);

private:
    struct PointerStep {
        PointerPhase phase;
        Vector2 position;
    };
    struct ScrollStep {
        float delta;
    };
    struct KeyStep {
        KeyCode key;
        bool down;
    };
    using Step = std::variant<PointerStep, ScrollStep, KeyStep>;
    ScriptedInput& Add(double at, Step step);

    std::multimap<double, Step> mSteps;
    Subscription mHook;
};

}  // namespace engine
