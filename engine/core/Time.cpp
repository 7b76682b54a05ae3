#include "engine/core/Time.h"

namespace engine {

void Time::BeginFrame(double unscaledDelta) {
    if (unscaledDelta < 0) unscaledDelta = 0;
    sUnscaledDelta = static_cast<float>(unscaledDelta);
    sUnscaledTime += unscaledDelta;
    sDelta = static_cast<float>(unscaledDelta * sTimeScale);
    sTime += unscaledDelta * sTimeScale;
    ++sFrameCount;
}

void Time::Reset() {
    sTime = sUnscaledTime = 0;
    sDelta = sUnscaledDelta = 0;
    sFixedDelta = 0.02f;
    sTimeScale = 1;
    sFrameCount = 0;
    sInFixedStep = false;
}

}  // namespace engine
