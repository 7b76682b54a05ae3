#pragma once
// An attribute bought in instalments while the player stands on its pad: a level, the coins
// already paid towards the next one, and the instalment step.
#include "framework/core/KeyCfgProp.h"
#include "game/economy/CheckResult.h"

#include <string>

class SpendCoinAttr {
public:
    /// Creates the paid property first and the level property second.
    /// A stored level above `maxLevel` loads as `defaultLevel`, with a warning.
    SpendCoinAttr(std::string spentKey, std::string levelKey, int defaultLevel, int maxLevel);
    virtual ~SpendCoinAttr() = default;
    SpendCoinAttr(const SpendCoinAttr&) = delete;
    SpendCoinAttr& operator=(const SpendCoinAttr&) = delete;

    /// Price of the next level.
    virtual double UpCost() const { return mUpCost; }
    virtual bool IsMaxLevel() const { return mIsMaxLevel; }

    double SpentCoin() const { return mKeySpendCoin.Val(); }
    int Level() const { return mKeyLevel.Val(); }

    /// One frame on the pad; true when this call completed a level.
    bool TrySpendCoin();
    /// Pays up to `coin` towards the price (never below a zero balance); returns what was paid,
    /// negative when the price fell below what was already paid.
    double SpendCoin(double coin);
    CheckResult CanUpgrade() const;
    bool TryUpgrade();
    void OnSuccessUpgrade();

protected:
    float mSpendCoinTime = 0;
    KeyDoubleCfgProp mKeySpendCoin;
    KeyIntCfgProp mKeyLevel;

private:
    double mUpCost = 0;
    bool mIsMaxLevel = false;
};
