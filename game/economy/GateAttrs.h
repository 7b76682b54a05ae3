#pragma once
// The gate's two pad-bought attributes: its main level (coins per robot, robots in the factory)
// and its check-time level (seconds a robot spends at the gate). Both get dearer ×4 with every
// floor opened.
#include "game/economy/SpendCoinAttr.h"

class FactoryInfo;

class AttrGateMainLV : public SpendCoinAttr {
public:
    explicit AttrGateMainLV(FactoryInfo& factory);
    double UpCost() const override;
    bool IsMaxLevel() const override { return Level() > 9; }

private:
    FactoryInfo& mFactoryInfo;
};

class AttrGateCheckTimeLV : public SpendCoinAttr {
public:
    explicit AttrGateCheckTimeLV(FactoryInfo& factory);
    double UpCost() const override;
    bool IsMaxLevel() const override { return Level() > 9; }

private:
    FactoryInfo& mFactoryInfo;
};

/// 4^(unlocked floors − 1) × level × 150.
double GateUpCost(const FactoryInfo& factory, int level);
