#pragma once
// One engine: the state of every engine module (time, clock, random, application and screen,
// store, routines, scene, registries, resources, audio, renderer, physics, tweens, input, the
// interface event system, the overlay, the loop's hooks) made fresh when a context starts and
// torn down when it ends. The static facades (Time, SceneManager, Input, ...) read the current
// context's state; a context started inside another shadows it until it ends.
//
// The launcher runs the game inside one; each test gets its own, so no test sees what another
// left behind. Slots of the layers above (singletons, table caches, buses) register with
// engine::context::AtEnd when they fill and are emptied here too.
#include "engine/core/EngineState.h"

#include <memory>
#include <vector>

namespace engine {

class EngineContext {
public:
    EngineContext();
    /// Ends the engine in shutdown order: the scene is destroyed first (components get
    /// OnDisable and OnDestroy while every system is still there), then the layers above empty
    /// their slots, then routines, tweens and the overlay stop, and the modules' state goes from
    /// the top module down, the context that was current before coming back.
    ~EngineContext();
    EngineContext(const EngineContext&) = delete;
    EngineContext& operator=(const EngineContext&) = delete;

private:
    std::vector<std::unique_ptr<ModuleState>> mStates;
};

}  // namespace engine
