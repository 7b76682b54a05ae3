/*
 * Calls the engine's per-frame steps in a fixed order, flushing destroyed objects last, after the
 * update passes and routines have run.
 */
#include "support/SceneFrames.h"

#include "engine/core/Time.h"
#include "engine/routine/Routine.h"
#include "engine/scene/SceneManager.h"

namespace gs::test {

void StepFrame(double dt) {
    engine::Time::BeginFrame(dt);
    engine::SceneManager::RunStartAndUpdate();
    engine::RoutineRunner::Step();
    engine::SceneManager::RunLateUpdate();
    engine::SceneManager::FlushDestroyed();
}

void ResetWorld() {
    engine::RoutineRunner::Clear();
    engine::SceneManager::Clear();
    engine::Time::Reset();
}

}  // namespace gs::test
