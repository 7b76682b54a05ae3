#pragma once
// The game's component types by name, for prefabs and the main scene.

void RegisterGameComponents();
