#pragma once
// A repeating interval timer on game time, ticked by its owner every frame. The overshoot of a
// period is dropped, so a 0.5 s timer ticked with 0.3 s frames fires every second tick.
#include <functional>
#include <string>
#include <utility>

class CountDown {
public:
    CountDown(float targetTime = 0, std::function<void()> action = {}, std::string name = {})
        : mTargetTime(targetTime), mAction(std::move(action)), mName(std::move(name)) {}

    /// Adds the frame's game-time delta; once the target is reached, restarts and runs the action.
    void Tick();
    void Reset() { _mCurTime = 0; }
    float CurTime() const { return _mCurTime; }

    /// The interval in seconds; owners change it freely.
    float mTargetTime;
    std::function<void()> mAction;
    /// A label for the owner; the timer never reads it.
    std::string mName;

private:
    float _mCurTime = 0;
};
