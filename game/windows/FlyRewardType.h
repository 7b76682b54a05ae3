#pragma once
// What a flying reward (and the reward window it opens) offers.
#include <cstdint>

enum class FlyRewardType : int32_t { Coin = 0, Boost = 1, Profit = 2 };
