/*
 * Moves both clocks forward by one frame: a negative delta counts as zero, and timeScale affects
 * only delta and time.
 */
#include "engine/core/Time.h"

namespace engine {

void Time::BeginFrame(double unscaledDelta) {
    if (unscaledDelta < 0) unscaledDelta = 0;
    sState->unscaledDelta = static_cast<float>(unscaledDelta);
    sState->unscaledTime += unscaledDelta;
    sState->delta = static_cast<float>(unscaledDelta * sState->timeScale);
    sState->time += unscaledDelta * sState->timeScale;
    ++sState->frameCount;
}

}  // namespace engine
