#pragma once
// Runs routines for code that is not itself a scene component, and defers actions to the next
// frame. Everything acts on CoDelegator::Instance() (the launcher's object carries it).
#include "engine/routine/Routine.h"
#include "framework/core/SingletonMonoBehavior.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class CoDelegator : public SingletonMonoBehavior<CoDelegator> {
    GS_COMPONENT(CoDelegator)
public:
    /// Starts the routine on the runner; awaiting the handle waits for its end.
    static engine::RoutineHandle Coroutine(engine::Routine routine, std::string name = {});
    static void StopCoroutineEx(engine::RoutineId routine);
    static void StopCoroutineEx(const engine::RoutineHandle& handle);
    static void StopCoroutineEx(std::string_view methodName);

    /// Runs the action in the next frame's routine step. Actions queued during one frame run
    /// together, in order; one queued while they run waits for the following frame.
    static void NextTickCall(std::function<void()> action);
    static size_t PendingNextTickCalls() { return mNextTickCalls.size(); }

private:
    static engine::Routine DrainNextTickCalls();

    static inline std::vector<std::function<void()>> mNextTickCalls;
    static inline engine::RoutineHandle mCoroutine;
};
