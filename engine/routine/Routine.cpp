/*
 * Runs coroutines across frames from a list kept per engine context. Start wraps a coroutine frame
 * in a shared RoutineState and runs it to its first wait; each await_transform records in that
 * state what to wait for, and Step resumes those that are due. Stopping or ending goes through
 * Finish, which destroys the frame, while handles keep the state alive to report that it is done.
 * Finished entries stay listed until the next Step removes them.
 */
#include "engine/routine/Routine.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <exception>
#include <vector>

namespace engine {

struct RoutineState {
    enum class Wait { None, Frame, GameTime, RealTime, Other };

    // Owned here after Start, and empty once finished.
    Routine::Handle coro;
    RoutineOwner owner;
    std::string name;
    Wait wait = Wait::None;
    int resumeFrame = 0;
    double resumeAt = 0;
    std::shared_ptr<RoutineState> waitOn;
    bool done = false;
    // Asks for the end; a routine that is running is finished only when it next suspends.
    bool stopped = false;
    bool running = false;
};

namespace {

struct RoutineList {
    std::vector<std::shared_ptr<RoutineState>> active;
};

StateSlot<RoutineList> gRoutines;

std::vector<std::shared_ptr<RoutineState>>& Active() {
    return gRoutines->active;
}

// Marks the end and empties the handle before destroying the frame, because destructors of the
// routine's locals may call Stop and must find it already done. Destroying the frame also drops
// the promise's reference back to this state.
void Finish(RoutineState& s) {
    s.done = true;
    if (s.coro) {
        auto h = s.coro;
        s.coro = {};
        h.destroy();
    }
    s.waitOn.reset();
}

void Resume(const std::shared_ptr<RoutineState>& s) {
    s->wait = RoutineState::Wait::None;
    s->running = true;
    s->coro.resume();
    s->running = false;
    // A frame cannot be destroyed while it executes, so a stop requested from inside takes effect
    // here, after control has returned.
    if (s->stopped || s->coro.done()) Finish(*s);
}

bool Due(const RoutineState& s) {
    int frame = Time::frameCount();
    switch (s.wait) {
        case RoutineState::Wait::None:
            return true;
        case RoutineState::Wait::Frame:
            // Timed waits check the frame as well: WaitSeconds{0} awaited in frame 100 resumes no
            // earlier than frame 101.
            return frame >= s.resumeFrame;
        case RoutineState::Wait::GameTime:
            return frame >= s.resumeFrame && Time::timeAsDouble() >= s.resumeAt;
        case RoutineState::Wait::RealTime:
            return frame >= s.resumeFrame &&
                   static_cast<double>(Time::unscaledTime()) >= s.resumeAt;
        case RoutineState::Wait::Other:
            return !s.waitOn || s.waitOn->done;
    }
    return true;
}

}  // namespace

bool RoutineHandle::IsDone() const {
    return !mState || mState->done;
}

const std::string& RoutineHandle::Name() const {
    static const std::string empty;
    return mState ? mState->name : empty;
}

void Routine::promise_type::unhandled_exception() {
    try {
        // Rethrown only to learn its type. Once logged, the coroutine goes to its final suspend,
        // so Resume sees it as done and the other routines carry on.
        throw;
    } catch (const std::exception& e) {
        LogError("Routine {} failed: {}", state ? state->name : std::string(), e.what());
    } catch (...) {
        LogError("Routine {} failed", state ? state->name : std::string());
    }
}

Routine::Awaiter Routine::promise_type::await_transform(NextFrame) {
    state->wait = RoutineState::Wait::Frame;
    state->resumeFrame = Time::frameCount() + 1;
    return {};
}

Routine::Awaiter Routine::promise_type::await_transform(WaitSeconds w) {
    state->wait = RoutineState::Wait::GameTime;
    state->resumeFrame = Time::frameCount() + 1;
    state->resumeAt = Time::timeAsDouble() + w.seconds;
    return {};
}

Routine::Awaiter Routine::promise_type::await_transform(WaitRealSeconds w) {
    state->wait = RoutineState::Wait::RealTime;
    state->resumeFrame = Time::frameCount() + 1;
    state->resumeAt = static_cast<double>(Time::unscaledTime()) + w.seconds;
    return {};
}

Routine::Awaiter Routine::promise_type::await_transform(const RoutineHandle& handle) {
    state->wait = RoutineState::Wait::Other;
    state->waitOn = handle.State();
    return {};
}

Routine::Awaiter Routine::promise_type::await_transform(Routine&& child) {
    // The child runs to its first wait right here. It is listed after its parent, so when it ends
    // during a Step, the parent goes on in the following one.
    RoutineHandle h = RoutineRunner::Start(state->owner, std::move(child), state->name);
    state->wait = RoutineState::Wait::Other;
    state->waitOn = h.State();
    return {};
}

RoutineHandle RoutineRunner::Start(RoutineOwner owner, Routine routine, std::string name) {
    auto s = std::make_shared<RoutineState>();
    s->coro = routine.Release();
    s->owner = std::move(owner);
    s->name = std::move(name);
    if (!s->coro) {
        s->done = true;
        return RoutineHandle(s);
    }
    // Must be set before the first resume, since the awaits in the body write through it.
    s->coro.promise().state = s;
    // Listed before it runs, so the routine can be stopped by id or name during its first stretch.
    Active().push_back(s);
    Resume(s);
    return RoutineHandle(s);
}

void RoutineRunner::Stop(const RoutineHandle& handle) {
    auto& s = handle.State();
    if (!s || s->done) return;
    s->stopped = true;
    if (!s->running) Finish(*s);
}

void RoutineRunner::Stop(RoutineId id) {
    if (!id.frame) return;
    auto snapshot = Active();
    // Finished routines have an empty handle, so a new frame that reuses an old address is not
    // confused with them.
    for (auto& s : snapshot)
        if (s->coro && s->coro.address() == id.frame) Stop(RoutineHandle(s));
}

void RoutineRunner::StopByName(const void* owner, std::string_view name) {
    auto snapshot = Active();
    for (auto& s : snapshot)
        if (s->owner.id == owner && s->name == name) Stop(RoutineHandle(s));
}

void RoutineRunner::StopAll(const void* owner) {
    // Works on a copy because finishing a routine runs destructors, which may start others and
    // change the list.
    auto snapshot = Active();
    for (auto& s : snapshot)
        if (s->owner.id == owner) Stop(RoutineHandle(s));
}

void RoutineRunner::Step() {
    // Routines started during this pass are not in the copy and get their first check in the next
    // Step.
    auto snapshot = Active();
    for (auto& s : snapshot) {
        // An earlier routine in this pass may have stopped this one.
        if (s->done) continue;
        // An owner without a liveness object never ends its routines this way.
        if (s->owner.alive && !s->owner.alive->alive) {
            Stop(RoutineHandle(s));
            continue;
        }
        if (Due(*s)) Resume(s);
    }
    auto& active = Active();
    active.erase(std::remove_if(active.begin(), active.end(), [](auto& s) { return s->done; }),
                 active.end());
}

size_t RoutineRunner::ActiveCount() {
    return static_cast<size_t>(
        std::count_if(Active().begin(), Active().end(), [](auto& s) { return !s->done; }));
}

std::unique_ptr<ModuleState> RoutineRunner::NewContextState() {
    return gRoutines.InstallFresh();
}

void RoutineRunner::Clear() {
    // The local list keeps the states alive while they are finished. One that is running is only
    // marked, and Resume finishes it.
    auto snapshot = std::move(Active());
    Active().clear();
    for (auto& s : snapshot) {
        s->stopped = true;
        if (!s->running) Finish(*s);
    }
}

}  // namespace engine
