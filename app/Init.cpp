#include "app/Init.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"

void Init::OnBeforeSceneLoadRuntimeMethod() {
    engine::LogInfo("Init Start");
    // Every launch starts the same random sequence.
    engine::Random::InitState(kRandomSeed);
    engine::LogInfo("Init End");
}
