/*
 * Paces payments through a timer the caller owns, giving at most one step per call, since time
 * past the step is dropped.
 */
#include "game/economy/Instalment.h"

#include "engine/core/Time.h"

bool SpendStepDue(float& timer) {
    timer += engine::Time::deltaTime();
    if (!(timer > ResConfig::DefaultOrBuiltIn().SpendInterval)) return false;
    timer = 0;
    return true;
}
