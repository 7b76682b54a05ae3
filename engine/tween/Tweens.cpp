/*
 * Animates properties over time: each factory function wraps a getter and setter, or a transform,
 * in a tweener and appends a shared state to the active list, which Tweens::Update walks. Step
 * advances a state's clock, reads the start value once the delay has passed, then turns elapsed
 * time into a loop number and a progress that the tweener writes as a value. The list owns the
 * states and handles hold weak pointers, so a handle reads empty once its state is finished or
 * erased. Finish only marks a state, and Update erases marked ones after its walk.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

using detail::TweenState;

/// A value of type T read and written through accessors, interpolated linearly.
template <class T>
class ValueTweener final : public detail::Tweener {
public:
    ValueTweener(std::function<T()> get, std::function<void(const T&)> set, T end)
        : mGet(std::move(get)), mSet(std::move(set)), mEnd(end) {}
    void Begin() override { mStart = mGet(); }
    // Computes from the captured start, not from the last written value, so frame errors do not
    // build up. From 0 to 10 with increments 2 and p 0.5 it writes 0 + 10 * 2.5 = 25.
    void Apply(float p, int increments) override {
        mSet(mStart + (mEnd - mStart) * (static_cast<float>(increments) + p));
    }

private:
    std::function<T()> mGet;
    std::function<void(const T&)> mSet;
    T mStart{};
    T mEnd;
};

/// Adds a delta to the local Euler angles captured at the start, so turns beyond 360° add up.
class RotateByTweener final : public detail::Tweener {
public:
    RotateByTweener(Transform* t, const Vector3& delta) : mTransform(t), mDelta(delta) {}
    void Begin() override { mStart = mTransform->localEulerAngles(); }
    void Apply(float p, int increments) override {
        mTransform->SetLocalEulerAngles(mStart + mDelta * (static_cast<float>(increments) + p));
    }

private:
    // Not owned. The tween is tied to this transform's game object, and that tie is what stops the
    // calls once the object is destroyed.
    Transform* mTransform;
    Vector3 mDelta;
    Vector3 mStart{0};
};

// Moves a transform along a smooth curve through its starting position and the waypoints. Begin
// measures the curve in short straight pieces; At uses those lengths to turn a fraction of the
// distance into a curve position.
class PathTweener final : public detail::Tweener {
public:
    // At least one sample per segment: the resolution is a divisor in Begin and At.
    PathTweener(Transform* t, std::vector<Vector3> waypoints, int resolution)
        : mTransform(t), mWaypoints(std::move(waypoints)), mResolution(std::max(resolution, 1)) {}

    void Begin() override {
        mPoints.clear();
        mPoints.push_back(mTransform->localPosition());
        mPoints.insert(mPoints.end(), mWaypoints.begin(), mWaypoints.end());
        // Cumulative length at each sample, for constant speed along the curve.
        mLengths.assign(1, 0.f);
        Vector3 prev = mPoints.front();
        int segments = static_cast<int>(mPoints.size()) - 1;
        for (int s = 0; s < segments; ++s)
            for (int i = 1; i <= mResolution; ++i) {
                Vector3 q = Point(s, static_cast<float>(i) / mResolution);
                mLengths.push_back(mLengths.back() + glm::length(q - prev));
                prev = q;
            }
    }

    void Apply(float p, int increments) override {
        // Incremental loops shift the whole curve by its net displacement, first point to last, so
        // each loop begins where the one before ended.
        Vector3 offset = (mPoints.back() - mPoints.front()) * static_cast<float>(increments);
        mTransform->SetLocalPosition(At(p) + offset);
    }

private:
    Vector3 Control(int i) const {
        int last = static_cast<int>(mPoints.size()) - 1;
        // The ends repeat their point, so the curve starts and ends on the path.
        return mPoints[std::clamp(i, 0, last)];
    }
    // Catmull-Rom spline between control points segment and segment + 1, with the outer two
    // shaping the tangents. At u = 0 the sum reduces to p1 and at u = 1 to p2, so the curve passes
    // through the waypoints and neighbouring segments meet.
    Vector3 Point(int segment, float u) const {
        Vector3 p0 = Control(segment - 1), p1 = Control(segment), p2 = Control(segment + 1),
                p3 = Control(segment + 2);
        float u2 = u * u, u3 = u2 * u;
        return 0.5f * (2.f * p1 + (p2 - p0) * u + (2.f * p0 - 5.f * p1 + 4.f * p2 - p3) * u2 +
                       (3.f * p1 - p0 - 3.f * p2 + p3) * u3);
    }
    Vector3 At(float p) const {
        // Without waypoints there is only the starting point and no segment to evaluate, so the
        // transform stays there.
        if (mPoints.size() < 2) return mPoints.front();
        float total = mLengths.back();
        // Zero length means that the samples coincide.
        if (total <= 0) return mPoints.back();
        // Eased progress may overshoot [0, 1] (Back curves): extrapolate along the end samples.
        float target = p * total;
        auto it = std::upper_bound(mLengths.begin(), mLengths.end(), target);
        // The clamp keeps a valid pair of samples at both ends: a negative target finds index 0
        // and uses samples 0 and 1, and a target at or past the total finds the end and uses the
        // last two.
        size_t hi = std::clamp<size_t>(it - mLengths.begin(), 1, mLengths.size() - 1);
        size_t lo = hi - 1;
        float span = mLengths[hi] - mLengths[lo];
        // Repeated points give samples of equal length; the check avoids dividing by zero there.
        float f = span > 0 ? (target - mLengths[lo]) / span : 0.f;
        // Sample k lies at k / mResolution segments. With resolution 10, lo 13 and f 0.5 this
        // gives 1.35, which is segment 1 at u = 0.35.
        float param = (static_cast<float>(lo) + f) / mResolution;  // in segments
        int segments = static_cast<int>(mPoints.size()) - 1;
        // At the end of the path param equals the segment count, so the clamp selects the last
        // segment with u = 1. Overshoot leaves u slightly outside [0, 1].
        int segment = std::clamp(static_cast<int>(std::floor(param)), 0, segments - 1);
        return Point(segment, param - static_cast<float>(segment));
    }

    Transform* mTransform;
    std::vector<Vector3> mWaypoints;
    int mResolution;
    // The starting position followed by the waypoints; rebuilt by Begin.
    std::vector<Vector3> mPoints;
    // Distance travelled up to each sample, starting with 0; it never decreases, as the binary
    // search in At requires.
    std::vector<float> mLengths;
};

// The shared token can be read after the object itself is destroyed. A tween without a target
// never counts as gone.
bool TargetGone(const TweenState& s) {
    return s.target && !s.target->alive;
}

// Runs Begin at most once. CompleteNow relies on this to complete a tween still in its delay,
// whose start value has not been read yet.
void Start(TweenState& s) {
    if (s.started) return;
    s.started = true;
    if (s.tweener) s.tweener->Begin();
}

/// Writes the value of loop `loop` at linear progress p.
void ApplyLoop(TweenState& s, int loop, float p) {
    if (!s.tweener) return;
    bool backwards = s.loopType == LoopType::Yoyo && loop % 2 == 1;
    // A backward loop replays the forward one in reverse time.
    float eased = Evaluate(s.ease, backwards ? 1 - p : p);
    s.tweener->Apply(eased, s.loopType == LoopType::Incremental ? loop : 0);
}

// The loop in progress, counted from 0 and capped at the last one. With delay 0.2, elapsed 1.4 and
// duration 0.5, 1.2 / 0.5 gives loop 2, or 1 when only two loops are set. During the delay it is
// 0.
int CurrentLoop(const TweenState& s) {
    if (s.duration <= 0) return 0;
    float t = std::max(s.elapsed - s.delay, 0.f);
    int loop = static_cast<int>(std::floor(t / s.duration));
    return s.loops >= 0 ? std::min(loop, s.loops - 1) : loop;
}

// The flag is set before the action runs, so the tween's own handle already reads inactive there
// and killing it again does nothing. The action is moved to a local first, so it cannot run twice.
void Finish(TweenState& s, bool runEndStep) {
    s.finished = true;
    s.tweener.reset();  // drops the captured property accessors with the tween
    if (runEndStep && s.onComplete) {
        auto action = std::move(s.onComplete);
        action();
    }
}

void CompleteNow(TweenState& s) {
    Start(s);
    ApplyLoop(s, CurrentLoop(s), 1.f);
    Finish(s, true);
}

void Step(TweenState& s) {
    if (s.finished) return;
    if (TargetGone(s)) {
        Finish(s, false);
        return;
    }
    // The current frame's delta covers time before the tween existed, so counting starts with the
    // next frame.
    if (s.createdFrame == Time::frameCount()) return;
    s.elapsed += s.realTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    if (s.elapsed < s.delay) return;
    Start(s);
    // Time past the delay counts towards the first loop: with delay 0.2 and elapsed 0.25 the tween
    // starts 0.05 s in.
    float t = s.elapsed - s.delay;
    // Must precede the division by the duration below.
    if (s.duration <= 0) {
        CompleteNow(s);
        return;
    }
    int loop = static_cast<int>(std::floor(t / s.duration));
    if (s.loops >= 0 && loop >= s.loops) {
        // A frame rarely lands exactly on the end, so the final value is written at progress 1. A
        // yoyo of two loops ends on loop 1, which runs backwards, and so finishes at its start
        // value.
        ApplyLoop(s, s.loops - 1, 1.f);
        Finish(s, true);
        return;
    }
    ApplyLoop(s, loop, (t - static_cast<float>(loop) * s.duration) / s.duration);
}

}  // namespace

// --- TweenHandle --------------------------------------------------------------------------

bool TweenHandle::IsActive() const {
    auto s = mState.lock();
    return s && !s->finished && !TargetGone(*s);
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (auto s = mState.lock()) s->ease = ease;
    return *this;
}
TweenHandle& TweenHandle::SetDelay(float seconds) {
    // Step subtracts the delay from the elapsed time, so a negative one would start the tween
    // part-way through.
    if (auto s = mState.lock()) s->delay = std::max(seconds, 0.f);
    return *this;
}
TweenHandle& TweenHandle::SetRealTime(bool realTime) {
    if (auto s = mState.lock()) s->realTime = realTime;
    return *this;
}
TweenHandle& TweenHandle::SetLoops(int loops, LoopType type) {
    if (auto s = mState.lock()) {
        // Any negative count is stored as -1, meaning endless. Zero becomes one, since the last
        // loop's index is loops - 1.
        s->loops = loops < 0 ? -1 : std::max(loops, 1);
        s->loopType = type;
    }
    return *this;
}
TweenHandle& TweenHandle::OnComplete(std::function<void()> action) {
    if (auto s = mState.lock()) s->onComplete = std::move(action);
    return *this;
}
TweenHandle& TweenHandle::SetTarget(const Object* target) {
    // Replaces the tie made when the tween was created; null unties it.
    if (auto s = mState.lock()) s->target = target ? target->LivenessToken() : nullptr;
    return *this;
}

void TweenHandle::Kill(bool complete) {
    auto s = mState.lock();
    if (!s || s->finished) return;
    // Even with complete set, neither the setter nor the end step runs once the target is gone, as
    // both may refer to it.
    if (TargetGone(*s)) {
        Finish(*s, false);
        return;
    }
    if (complete)
        CompleteNow(*s);
    else
        Finish(*s, false);
}

// --- Tweens -------------------------------------------------------------------------------

namespace {
struct TweenList {
    std::vector<std::shared_ptr<TweenState>> active;
};

StateSlot<TweenList> gTweens;
}  // namespace

std::vector<std::shared_ptr<TweenState>>& Tweens::Active() {
    return gTweens->active;
}

std::unique_ptr<ModuleState> Tweens::NewContextState() {
    return gTweens.InstallFresh();
}

void Tweens::Update() {
    auto& active = Active();
    // End steps may start tweens (stepped from the next frame) or kill others (skipped here).
    size_t count = active.size();
    // Walks by index and holds a copy of the pointer, because an end step that adds a tween can
    // reallocate the list.
    for (size_t i = 0; i < count; ++i) {
        std::shared_ptr<TweenState> s = active[i];
        Step(*s);
    }
    std::erase_if(active, [](const auto& s) { return s->finished || TargetGone(*s); });
}

// End steps do not run, and properties keep the values last written.
void Tweens::KillAll() {
    auto active = std::move(Active());
    Active().clear();
    for (auto& s : active) Finish(*s, false);
}

void Tweens::Kill(const Object* target, bool complete) {
    if (!target) return;
    // Transform tweens are tied to the object, so a component names its object's tweens too.
    auto token = target->LivenessToken();
    std::shared_ptr<Object::Liveness> owner;
    if (auto* c = dynamic_cast<const Component*>(target); c && c->gameObject())
        owner = c->gameObject()->LivenessToken();
    // Iterates over a copy, since end steps run by complete may add tweens to the list.
    auto snapshot = Active();
    for (auto& s : snapshot)
        if (s->target && (s->target == token || s->target == owner)) TweenHandle(s).Kill(complete);
}

// Finished tweens stay listed until the next Update erases them, so they are skipped here.
int Tweens::ActiveCount() {
    int n = 0;
    for (auto& s : Active())
        if (!s->finished && !TargetGone(*s)) ++n;
    return n;
}

TweenHandle Tweens::Add(std::unique_ptr<detail::Tweener> tweener, float duration,
                        const Object* target) {
    auto s = std::make_shared<TweenState>();
    s->tweener = std::move(tweener);
    s->duration = duration;
    s->createdFrame = Time::frameCount();
    if (target) s->target = target->LivenessToken();
    Active().push_back(s);
    return TweenHandle(s);
}

TweenHandle Tweens::Move(Transform* t, const Vector3& worldTo, float duration) {
    if (!t) return {};
    return Add(
        std::make_unique<ValueTweener<Vector3>>(
            [t] { return t->position(); }, [t](const Vector3& v) { t->SetPosition(v); }, worldTo),
        duration, t->gameObject());
}

TweenHandle Tweens::LocalMove(Transform* t, const Vector3& to, float duration) {
    if (!t) return {};
    return Add(std::make_unique<ValueTweener<Vector3>>(
                   [t] { return t->localPosition(); },
                   [t](const Vector3& v) { t->SetLocalPosition(v); }, to),
               duration, t->gameObject());
}

TweenHandle Tweens::LocalMoveX(Transform* t, float x, float duration) {
    if (!t) return {};
    return Add(std::make_unique<ValueTweener<float>>([t] { return t->localPosition().x; },
                                                     [t](const float& v) {
                                                         // Reads the position anew at each write and changes
                                                         // only x, so y and z remain free for other code to
                                                         // move.
                                                         Vector3 p = t->localPosition();
                                                         p.x = v;
                                                         t->SetLocalPosition(p);
                                                     },
                                                     x),
               duration, t->gameObject());
}

TweenHandle Tweens::Scale(Transform* t, const Vector3& to, float duration) {
    if (!t) return {};
    return Add(
        std::make_unique<ValueTweener<Vector3>>([t] { return t->localScale(); },
                                                [t](const Vector3& v) { t->SetLocalScale(v); }, to),
        duration, t->gameObject());
}

TweenHandle Tweens::LocalRotateBy(Transform* t, const Vector3& localEulerDelta, float duration) {
    if (!t) return {};
    return Add(std::make_unique<RotateByTweener>(t, localEulerDelta), duration, t->gameObject());
}

TweenHandle Tweens::LocalPath(Transform* t, std::vector<Vector3> waypoints, float duration,
                              int resolution) {
    if (!t) return {};
    return Add(std::make_unique<PathTweener>(t, std::move(waypoints), resolution), duration,
               t->gameObject());
}

// Untied to any object: whatever the accessors refer to must outlive the tween unless SetTarget is
// called. A missing accessor gives an empty handle, on which chained settings do nothing.
TweenHandle Tweens::To(FloatAccessor property, float to, float duration) {
    if (!property.get || !property.set) return {};
    return Add(std::make_unique<ValueTweener<float>>(
                   std::move(property.get),
                   [set = std::move(property.set)](const float& v) { set(v); }, to),
               duration, nullptr);
}

TweenHandle Tweens::Fade(FloatAccessor opacity, float to, float duration, const Object* owner) {
    return To(std::move(opacity), to, duration).SetTarget(owner);
}

TweenHandle Tweens::Fade(float& opacity, float to, float duration, const Object* owner) {
    // Keeps the variable's address, so owner should be the object whose lifetime covers it; with a
    // null owner nothing stops the tween when the variable goes away.
    float* value = &opacity;
    return Fade(FloatAccessor{[value] { return *value; }, [value](float v) { *value = v; }}, to,
                duration, owner);
}

// The wait is the tween's duration, not its delay, and there is no property to write. With zero
// seconds the action still waits for the next frame's step.
TweenHandle Tweens::Delay(float seconds, std::function<void()> action) {
    return Add(nullptr, seconds, nullptr).OnComplete(std::move(action));
}

}  // namespace engine
