#pragma once

// The start-up hook that runs once before the first scene is loaded.
class Init {
public:
    static constexpr int kRandomSeed = 2199032;
    static void OnBeforeSceneLoadRuntimeMethod();
};
