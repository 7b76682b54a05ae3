#pragma once
// The frame clock. The app loop advances it once per frame; everything else only reads it.
// During a fixed step, deltaTime() reads the fixed delta, as physics callbacks expect.

namespace engine {

class Time {
public:
    /// Game time in seconds since start, scaled by timeScale.
    static float time() { return static_cast<float>(sTime); }
    static double timeAsDouble() { return sTime; }
    static float deltaTime() { return sInFixedStep ? sFixedDelta : sDelta; }
    static float unscaledTime() { return static_cast<float>(sUnscaledTime); }
    static float unscaledDeltaTime() { return sUnscaledDelta; }
    static float fixedDeltaTime() { return sFixedDelta; }
    static float timeScale() { return sTimeScale; }
    static void SetTimeScale(float scale) { sTimeScale = scale < 0.f ? 0.f : scale; }
    static int frameCount() { return sFrameCount; }
    /// Unscaled seconds since start; the frame-rate counter reads it.
    static float realtimeSinceStartup() { return static_cast<float>(sUnscaledTime); }

    // Driven by the app loop (and by tests that step time by hand).
    static void BeginFrame(double unscaledDelta);
    static void SetInFixedStep(bool inFixedStep) { sInFixedStep = inFixedStep; }
    static bool InFixedStep() { return sInFixedStep; }
    static void Reset();

private:
    static inline double sTime = 0;
    static inline double sUnscaledTime = 0;
    static inline float sDelta = 0;
    static inline float sUnscaledDelta = 0;
    static inline float sFixedDelta = 0.02f;
    static inline float sTimeScale = 1;
    static inline int sFrameCount = 0;
    static inline bool sInFixedStep = false;
};

}  // namespace engine
