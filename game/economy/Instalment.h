#pragma once
// What a pad takes per spending step.
#include "game/data/ResConfig.h"

#include <cmath>
#include <functional>

/// Told the coins an instalment just paid (> 0), by the pad's own caller: the one who stands
/// on the pad plays the payment, in the step it was made.
using OnInstalmentPaid = std::function<void(double paid)>;

/// The configured share of a price in whole coins, truncated toward zero. The whole-coin cut
/// stays in double range: a price of any size is paid in the same number of steps.
inline double Instalment(double price) {
    return std::trunc(price * ResConfig::DefaultOrBuiltIn().SpendPercent());
}

/// Adds one frame's time to a spending timer; true (and the timer restarted) once it is past
/// the configured step.
bool SpendStepDue(float& timer);
