#pragma once
// The framework's component types by name, for prefabs and the main scene.

void RegisterFrameworkComponents();
