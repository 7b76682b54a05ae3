#include "engine/scene/ComponentRegistry.h"

namespace engine {

void RegisterEngineComponents() {
    // Engine modules with prefab-visible components register them here.
}

}  // namespace engine
