/*
 * Keeps input steps in a map ordered by time and plays them into Input. The builder methods may be
 * called in any time order; Start hooks FeedDue into Input's sources, and each run of the hook
 * feeds and removes the steps that are due. Feeding uses up the script, so a later Start continues
 * with what is left.
 */
#include "engine/input/ScriptedInput.h"

#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

namespace {
// Frame times are sums of float deltas; a step due "at 0.5" must not slip a frame on rounding.
constexpr double kDueSlack = 1e-6;
}  // namespace

ScriptedInput& ScriptedInput::Add(double at, Step step) {
    mSteps.emplace(at, std::move(step));
    return *this;
}

ScriptedInput& ScriptedInput::Press(double at, Vector2 position) {
    return Add(at, PointerStep{PointerPhase::Down, position});
}
ScriptedInput& ScriptedInput::Move(double at, Vector2 position) {
    return Add(at, PointerStep{PointerPhase::Move, position});
}
ScriptedInput& ScriptedInput::Release(double at, Vector2 position) {
    return Add(at, PointerStep{PointerPhase::Up, position});
}
ScriptedInput& ScriptedInput::Tap(double at, Vector2 position, double hold) {
    Press(at, position);
    return Release(at + std::max(hold, 0.0), position);
}
ScriptedInput& ScriptedInput::Drag(double at, Vector2 from, Vector2 to, double seconds, int steps) {
    steps = std::max(steps, 1);
    seconds = std::max(seconds, 0.0);
    Press(at, from);
    // With at = 2, seconds = 1 and steps = 4, moves fall at 2.25, 2.5, 2.75 and 3. The release is
    // also at 3 but is added later, so it is fed after the last move.
    for (int i = 1; i <= steps; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(steps);
        Move(at + seconds * t, from + (to - from) * t);
    }
    return Release(at + seconds, to);
}
ScriptedInput& ScriptedInput::Scroll(double at, float delta) {
    return Add(at, ScrollStep{delta});
}
ScriptedInput& ScriptedInput::Key(double at, KeyCode key, bool down) {
    return Add(at, KeyStep{key, down});
}

void ScriptedInput::Start() {
    if (mHook.Active()) return;
    // Step times are compared with the total unscaled time, not the time since Start.
    mHook = Input::Sources().Add([this] { FeedDue(Time::unscaledTime()); });
}

void ScriptedInput::Stop() {
    mHook.Reset();
}

void ScriptedInput::FeedDue(double now) {
    // A long frame can make several steps due at once; Input then spreads their transitions over
    // later frames.
    while (!mSteps.empty() && mSteps.begin()->first <= now + kDueSlack) {
        std::visit(
            [](const auto& s) {
                using S = std::decay_t<decltype(s)>;
                if constexpr (std::is_same_v<S, PointerStep>)
                    Input::FeedPointer(s.phase, s.position);
                else if constexpr (std::is_same_v<S, ScrollStep>)
                    Input::FeedScroll(s.delta);
                else
                    Input::FeedKey(s.key, s.down);
            },
            mSteps.begin()->second);
        mSteps.erase(mSteps.begin());
    }
}

}  // namespace engine
