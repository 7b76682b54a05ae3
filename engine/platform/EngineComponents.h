#pragma once
// The engine's own component types (renderer, camera, light, physics, UI, ...) by name, for
// prefabs. The list lives at the top of the engine because it names every module; the layers
// above register theirs the same way in their own folders.

namespace engine {

void RegisterEngineComponents();

}  // namespace engine
