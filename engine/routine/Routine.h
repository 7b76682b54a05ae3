#pragma once
// Routines: functions that wait and resume across frames, written as C++20 coroutines.
//
//   engine::Routine Blink(Light* l) {
//       while (true) { l->Toggle(); co_await engine::WaitSeconds{0.5f}; }
//   }
//   component->StartCoroutine(Blink(light), "Blink");
//
// A routine runs synchronously until its first wait when started, then resumes in the routine
// step of the frame loop (after every Update) once its wait is over. It ends when its owner is
// destroyed or deactivated, or when stopped by handle or by name.
#include "engine/core/EngineState.h"
#include "engine/core/Liveness.h"

#include <coroutine>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

struct RoutineState;

/// Who a routine belongs to: an identity to stop it by, and the owner's liveness, which ends it
/// once the owner is gone. Routines sit below the scene, so the owner is never named by type.
struct RoutineOwner {
    const void* id = nullptr;
    std::shared_ptr<const Liveness> alive;
};

/// Resume in the next frame.
struct NextFrame {};
/// Resume once this many seconds of game (scaled) time have passed; never in the same frame.
struct WaitSeconds {
    float seconds;
};
/// Resume once this many seconds of unscaled time have passed; never in the same frame.
struct WaitRealSeconds {
    float seconds;
};

/// Observes a started routine: done when it finished or was stopped. Awaiting a handle resumes
/// the awaiting routine once the observed one is done.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineState> state) : mState(std::move(state)) {}
    bool IsDone() const;
    bool IsValid() const { return mState != nullptr; }
    const std::string& Name() const;
    friend bool operator==(const RoutineHandle& a, const RoutineHandle& b) {
        return a.mState == b.mState;
    }
    const std::shared_ptr<RoutineState>& State() const { return mState; }

private:
    std::shared_ptr<RoutineState> mState;
};

/// Names one routine object, so it can be stopped after being handed to the runner.
struct RoutineId {
    void* frame = nullptr;
    friend bool operator==(RoutineId a, RoutineId b) { return a.frame == b.frame; }
};

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct Awaiter {
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<>) const noexcept {}
        void await_resume() const noexcept {}
    };

    struct promise_type {
        std::shared_ptr<RoutineState> state;  // set when started

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        Awaiter await_transform(NextFrame);
        Awaiter await_transform(WaitSeconds w);
        Awaiter await_transform(WaitRealSeconds w);
        Awaiter await_transform(const RoutineHandle& handle);
        /// Awaiting a routine starts it on the same owner and waits for its end.
        Awaiter await_transform(Routine&& child);
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : mHandle(std::exchange(other.mHandle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Destroy();
            mHandle = std::exchange(other.mHandle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Destroy(); }

    bool IsValid() const { return static_cast<bool>(mHandle); }
    /// Identity of this routine (its coroutine frame); stays valid for stopping it after start.
    RoutineId Id() const { return RoutineId{mHandle ? mHandle.address() : nullptr}; }
    /// Hands the coroutine frame over (to the runner).
    Handle Release() { return std::exchange(mHandle, {}); }

private:
    explicit Routine(Handle h) : mHandle(h) {}
    void Destroy() {
        if (mHandle) mHandle.destroy();
        mHandle = {};
    }
    Handle mHandle;
};

/// Runs every started routine. The app loop calls Step once per frame, after the updates.
class RoutineRunner {
public:
    static RoutineHandle Start(RoutineOwner owner, Routine routine, std::string name = {});
    static void Stop(const RoutineHandle& handle);
    static void Stop(RoutineId id);
    /// Stops every routine of owner started under that name.
    static void StopByName(const void* owner, std::string_view name);
    static void StopAll(const void* owner);
    static void Step();
    static size_t ActiveCount();
    /// Drops every routine at once (tests, shutdown).
    static void Clear();
    /// No routines, for a new engine context (which stops its own with Clear when it ends).
    static std::unique_ptr<ModuleState> NewContextState();
};

}  // namespace engine
