#include "engine/scene/ComponentRegistry.h"

#include "engine/anim/Animator.h"
#include "engine/anim/TimelinePlayer.h"
#include "engine/audio/AudioSource.h"

namespace engine {

void RegisterEngineComponents() {
    // Engine modules with prefab-visible components register them here.
    ComponentRegistry::Register<Animator>();
    ComponentRegistry::Register<TimelinePlayer>();
    ComponentRegistry::Register<AudioSource>();
}

}  // namespace engine
