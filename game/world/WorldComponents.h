#pragma once
// Registers the world's component types, so factory, floor, agent and effect templates can name
// them.
void RegisterWorldComponents();
