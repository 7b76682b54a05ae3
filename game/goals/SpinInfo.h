#pragma once
// One slot of the spin wheel: its table row and the prize it pays.
#include "game/data/RefSpin.h"

#include <memory>

class SpinInfo {
public:
    explicit SpinInfo(std::shared_ptr<const RefSpin> ref) : refSpin(std::move(ref)) {}

    std::shared_ptr<const RefSpin> refSpin;

    /// Coins: Value seconds of the current factory's base income, as of now; diamonds: Value;
    /// an item: 1.
    double GetRewardValue() const;
    /// Credits the prize; an item pays nothing.
    void GetReward() const;
};
