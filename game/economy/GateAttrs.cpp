/*
 * Supplies the store keys and the price for a factory's two gate attributes, while SpendCoinAttr
 * runs the payment and calls UpCost back.
 */
#include "game/economy/GateAttrs.h"

#include "game/economy/FactoryInfo.h"
#include "game/economy/StoredLimits.h"

#include <fmt/format.h>
#include <cmath>

// Computed afresh from the current floor count, so opening a floor also raises a price already
// partly paid: level 2 goes from 4 × 300 = 1200 with two floors to 4800 with three.
double GateUpCost(const FactoryInfo& factory, int level) {
    return std::pow(4.0, factory.UnlockedFloorNum() - 1) * (static_cast<double>(level) * 150);
}

AttrGateMainLV::AttrGateMainLV(FactoryInfo& factory)
    : SpendCoinAttr(fmt::format("Fac_SPEND_GATE_MAIN_LV_{}", factory.RefFactoryID()),
                    fmt::format("Fac_GATE_MAIN_LV_{}", factory.RefFactoryID()), 1, kMaxGateLevel),
      mFactoryInfo(factory) {}

double AttrGateMainLV::UpCost() const {
    return GateUpCost(mFactoryInfo, Level());
}

AttrGateCheckTimeLV::AttrGateCheckTimeLV(FactoryInfo& factory)
    : SpendCoinAttr(fmt::format("Fac_SPEND_GATE_CHECK_TIME_LV_{}", factory.RefFactoryID()),
                    fmt::format("Fac_GATE_CHECK_TIME_LV_{}", factory.RefFactoryID()), 1,
                    kMaxGateLevel),
      mFactoryInfo(factory) {}

double AttrGateCheckTimeLV::UpCost() const {
    return GateUpCost(mFactoryInfo, Level());
}
