#pragma once
// The frame clock. The app loop advances it once per frame; everything else only reads it.
// During a fixed step, deltaTime() reads the fixed delta, as physics callbacks expect.
#include "engine/core/EngineState.h"

namespace engine {

class Time {
public:
    /// Game time in seconds since start, scaled by timeScale.
    static float time() { return static_cast<float>(sState->time); }
    static double timeAsDouble() { return sState->time; }
    static float deltaTime() { return sState->inFixedStep ? sState->fixedDelta : sState->delta; }
    static float unscaledTime() { return static_cast<float>(sState->unscaledTime); }
    static float unscaledDeltaTime() { return sState->unscaledDelta; }
    static float fixedDeltaTime() { return sState->fixedDelta; }
    static float timeScale() { return sState->timeScale; }
    static void SetTimeScale(float scale) { sState->timeScale = scale < 0.f ? 0.f : scale; }
    static int frameCount() { return sState->frameCount; }
    /// Unscaled seconds since start; the frame-rate counter reads it.
    static float realtimeSinceStartup() { return static_cast<float>(sState->unscaledTime); }

    // Driven by the app loop (and by tests that step time by hand).
    static void BeginFrame(double unscaledDelta);
    static void SetInFixedStep(bool inFixedStep) { sState->inFixedStep = inFixedStep; }
    static bool InFixedStep() { return sState->inFixedStep; }
    /// Time at zero for a new engine context.
    static std::unique_ptr<ModuleState> NewContextState() { return InstallFreshState(sState); }

private:
    struct State {
        double time = 0;
        double unscaledTime = 0;
        float delta = 0;
        float unscaledDelta = 0;
        float fixedDelta = 0.02f;
        float timeScale = 1;
        int frameCount = 0;
        bool inFixedStep = false;
    };
    static State sDefault;
    static inline State* sState = &sDefault;
};

inline constinit Time::State Time::sDefault;

}  // namespace engine
