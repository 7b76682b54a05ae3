/*
 * Softens hard thresholds by weighing a fresh random draw against how far the value overshoots, in
 * units of test * fuzz; ValueNear is a fixed test.
 */
#include "framework/core/Fuzzy.h"

#include "engine/core/Random.h"

#include <cmath>

namespace Vornex::Schedule {

bool Fuzzy::ValueLessThan(float value, float test, float fuzz) {
    float delta = value - test;
    // 11 against 10 with fuzz 0.5 gives 1 / 5, so the draw must exceed 0.2.
    return delta < 0 || engine::Random::value() > delta / (test * fuzz);
}

bool Fuzzy::ValueGreaterThan(float value, float test, float fuzz) {
    float delta = value - test;
    return delta >= 0 || engine::Random::value() > -delta / (test * fuzz);
}

bool Fuzzy::ValueNear(float value, float test, float fuzz) {
    return std::fabs(1 - value / test) < fuzz;
}

float Fuzzy::Value(float value, float fuzz) {
    return value + value * engine::Random::Range(-fuzz, fuzz);
}

}  // namespace Vornex::Schedule
