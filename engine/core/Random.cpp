/*
 * Draws every number from one shared four-word state, so the order of draws across all callers
 * decides what each one gets.
 */
#include "engine/core/Random.h"

namespace engine {

void Random::InitState(int32_t seed) {
    // The classic Mersenne-style expansion of one 32-bit seed into four state words.
    uint32_t s0 = static_cast<uint32_t>(seed);
    // Even seed 0 gives 1 here, so the state is never all zeros, which xorshift could not leave.
    uint32_t s1 = s0 * 1812433253u + 1u;
    uint32_t s2 = s1 * 1812433253u + 1u;
    uint32_t s3 = s2 * 1812433253u + 1u;
    sCurrent->words = {s0, s1, s2, s3};
}

uint32_t Random::NextUInt() {
    State& s = sCurrent->words;
    uint32_t t = s.x ^ (s.x << 11);
    s.x = s.y;
    s.y = s.z;
    s.z = s.w;
    s.w = s.w ^ (s.w >> 19) ^ t ^ (t >> 8);
    return s.w;
}

float Random::value() {
    // The largest 23-bit value is 8388607, so the top result is exactly 1.
    return static_cast<float>(NextUInt() & 0x7FFFFFu) / 8388607.0f;
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened because the span can exceed the int range.
    uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(static_cast<int64_t>(minInclusive) + NextUInt() % span);
}

float Random::Range(float minInclusive, float maxInclusive) {
    float t = value();
    return minInclusive + (maxInclusive - minInclusive) * t;
}

}  // namespace engine
