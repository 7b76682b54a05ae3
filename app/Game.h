#pragma once
// Boots the game from parsed options: log, start-up hook, clock, platform, scene, frame loop.
#include "app/CommandLine.h"

/// Runs the game to the end; returns the process exit code.
int RunGame(const LaunchOptions& options);

/// Creates the objects the main scene starts with (the launcher and the scene-component
/// managers); the app loop then brings them to life.
void BuildMainScene();

/// Registers every component type a prefab may name: each layer's list, then the launcher.
void RegisterAllComponents();
