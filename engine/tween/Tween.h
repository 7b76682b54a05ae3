#pragma once
// Tweens: a property driven from its value at the start to a target over a duration, with an
// easing curve, on game (scaled) or real (unscaled) time. The tween manager owns every tween and
// advances them in the frame's tween phase; code keeps a TweenHandle, which reads empty once the
// tween ended (completed, killed, or its target object destroyed).
//
//   TweenHandle h = Tweens::LocalMove(bg, {0, 0, 0}, 0.5f).SetEase(Ease::InOutQuad)
//                       .OnComplete([this] { mTween = {}; });
//
// A tween created during a frame starts counting in the next frame's tween phase. Start values
// are read when the tween starts (after its delay), so a tween set up right after a jump starts
// from the new value.
#include "engine/scene/Object.h"
#include "engine/tween/Ease.h"

#include <functional>
#include <memory>

namespace engine {

enum class LoopType {
    Restart,      // every loop runs from the start value to the end value again
    Yoyo,         // odd loops run backwards
    Incremental,  // every loop continues from where the last one ended (end − start further)
};

namespace detail {
struct TweenState;
}

class TweenHandle {
public:
    TweenHandle() = default;

    /// True while the tween runs or waits for its delay. False during its own end step.
    bool IsActive() const;
    explicit operator bool() const { return IsActive(); }

    // Settings; meant to be chained right after creation. Each is a no-op on an empty handle.
    TweenHandle& SetEase(Ease ease);
    /// Seconds (on the tween's own clock) before it starts.
    TweenHandle& SetDelay(float seconds);
    /// Runs on unscaled time, unaffected by the time scale (window animations).
    TweenHandle& SetRealTime(bool realTime = true);
    /// loops < 0 runs for ever; an endless tween never runs its end step unless completed.
    TweenHandle& SetLoops(int loops, LoopType type = LoopType::Restart);
    /// The end step: runs once when the last loop ends, or on Kill(true).
    TweenHandle& OnComplete(std::function<void()> action);
    /// Ties the tween to an object: once the object is destroyed the tween stops silently.
    TweenHandle& SetTarget(const Object* target);

    /// Stops the tween. With complete, the property jumps to its end value and the end step runs.
    void Kill(bool complete = false);
    void Complete() { Kill(true); }

private:
    friend class Tweens;
    explicit TweenHandle(std::weak_ptr<detail::TweenState> state) : mState(std::move(state)) {}
    std::weak_ptr<detail::TweenState> mState;
};

namespace detail {

/// The animated property of one tween.
class Tweener {
public:
    virtual ~Tweener() = default;
    /// Reads the start value (when the tween starts, after its delay).
    virtual void Begin() = 0;
    /// Writes the value at eased progress p of a loop that began `increments` loops of
    /// (end − start) beyond the start value (non-zero only for incremental loops).
    virtual void Apply(float p, int increments) = 0;
};

struct TweenState {
    std::unique_ptr<Tweener> tweener;  // null for a pure delay
    float duration = 0;
    float delay = 0;
    float elapsed = 0;
    Ease ease = kDefaultEase;
    bool realTime = false;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    std::function<void()> onComplete;
    std::shared_ptr<Object::Liveness> target;  // set when tied to an object
    int createdFrame = 0;
    bool started = false;
    bool finished = false;
};

}  // namespace detail

}  // namespace engine
