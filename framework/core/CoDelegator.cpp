#include "framework/core/CoDelegator.h"

#include "engine/core/EngineState.h"
#include "engine/core/Log.h"

#include <exception>

engine::RoutineHandle CoDelegator::Coroutine(engine::Routine routine, std::string name) {
    return Instance()->StartCoroutine(std::move(routine), std::move(name));
}

void CoDelegator::StopCoroutineEx(engine::RoutineId routine) {
    engine::RoutineRunner::Stop(routine);
}

void CoDelegator::StopCoroutineEx(const engine::RoutineHandle& handle) {
    Instance()->StopCoroutine(handle);
}

void CoDelegator::StopCoroutineEx(std::string_view methodName) {
    Instance()->StopCoroutine(methodName);
}

void CoDelegator::NextTickCall(std::function<void()> action) {
    mNextTickCalls.push_back(std::move(action));
    // Calls queued in one engine context never run in the next.
    static engine::context::Mark mark;
    engine::context::AtEndOnce(mark, [] {
        mNextTickCalls.clear();
        mCoroutine = {};
    });
    // A drain that ended with its runner (object destroyed) counts as no drain.
    if (!mCoroutine.IsValid() || mCoroutine.IsDone())
        mCoroutine = Coroutine(DrainNextTickCalls(), "DrainNextTickCalls");
}

engine::Routine CoDelegator::DrainNextTickCalls() {
    co_await engine::NextFrame{};
    // The queue is swapped out first: an action that queues another starts a fresh drain for
    // the next frame instead of growing the list being walked.
    auto calls = std::move(mNextTickCalls);
    mNextTickCalls.clear();
    mCoroutine = {};
    for (auto& call : calls) {
        try {
            if (call) call();
        } catch (const std::exception& e) {
            engine::LogError("NextTickCall action failed: {}", e.what());
        }
    }
}
