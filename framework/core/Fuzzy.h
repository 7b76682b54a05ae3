#pragma once
// Randomised comparisons: a test that passes for certain on its side of the threshold and, on
// the other side, with a chance that falls off with the distance relative to fuzz.
namespace Vornex::Schedule {

class Fuzzy {
public:
    static bool ValueLessThan(float value, float test, float fuzz);
    static bool ValueGreaterThan(float value, float test, float fuzz);
    /// |1 − value / test| < fuzz.
    static bool ValueNear(float value, float test, float fuzz);
    /// value moved by a uniform random fraction in [−fuzz, fuzz] of itself.
    static float Value(float value, float fuzz);
};

}  // namespace Vornex::Schedule
