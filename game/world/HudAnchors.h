#pragma once
// Where the head-up display's coin counter stands in the world, for the banknotes and coins
// that fly from and to it. The display sits above the world: it lends the answer when it is
// made, for as long as it lives; without it each effect uses its own fallback point.
#include "engine/core/Math.h"

namespace engine {
class Component;
}

namespace HudAnchors {

/// The display: a component that implements CoinCounter.
class CoinCounter {
public:
    virtual engine::Vector3 WorldPosOfCoin() const = 0;

protected:
    ~CoinCounter() = default;
};

void SetCoinCounter(engine::Component& display);
engine::Vector3 CoinCounterOr(const engine::Vector3& fallback);

}  // namespace HudAnchors
