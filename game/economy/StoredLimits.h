#pragma once
// Bounds for the levels and counts read back from the save. Play never comes near them (prices
// grow tenfold within a few levels); they keep an edited or damaged save from making the level
// arithmetic overflow.
#include <cstdint>

inline constexpr int32_t kMaxStoredLevel = 1'000'000;
inline constexpr int32_t kMaxStoredCount = 1'000'000'000;
