#include "engine/scene/ComponentRegistry.h"

#include "engine/audio/AudioSource.h"

namespace engine {

void RegisterEngineComponents() {
    // Engine modules with prefab-visible components register them here.
    ComponentRegistry::Register<AudioSource>();
}

}  // namespace engine
