#pragma once
// Bounds for the levels and counts read back from the save. Play never comes near them (prices
// grow tenfold within a few levels); they keep an edited or damaged save from making the level
// arithmetic overflow.
#include <cstdint>

inline constexpr int32_t kMaxStoredLevel = 1'000'000;
inline constexpr int32_t kMaxStoredCount = 1'000'000'000;
// Floors and gates stop at level 10 on every path that raises them (FactoryMgr's MAX_FLOOR_LEVEL,
// MAX_GATE_LEVEL and MAX_GATE_CHECK_TIME_LEVEL): more in a save was not reached by play.
inline constexpr int32_t kMaxFloorLevel = 10;
inline constexpr int32_t kMaxGateLevel = 10;

// The wallet never holds more than this, so a larger stored balance cannot come from play. It
// leaves the products the rewards form from a balance-sized income (seconds of income times a
// multiplier) far inside double range, and survives the save's 15-digit text exactly.
inline constexpr double kMaxBalance = 1e299;
// Play time grows ten seconds at a time; this is over thirty thousand years of it.
inline constexpr double kMaxStoredPlaySeconds = 1e12;
