#include "game/economy/Wallet.h"

#include "engine/core/Contract.h"
#include "engine/core/Log.h"
#include "game/economy/DataMgr.h"
#include "game/economy/StoredLimits.h"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>

namespace {

DataMgr* Live() {
    DataMgr* data = DataMgr::Instance();
    return data && data->IsInited() ? data : nullptr;
}

// Moving money before start-up is a programming error: nothing could store the change.
DataMgr* LiveForChange(const char* what) {
    DataMgr* data = Live();
    // Should the contract check return, the null result makes the callers skip the change.
    GS_CONTRACT(data, fmt::format("Wallet {}: no initialised DataMgr", what));
    return data;
}

// The save could not hold the balance a non-number would make.
bool FiniteAmount(const char* what, double val) {
    return GS_CONTRACT(std::isfinite(val),
                       fmt::format("DataMgr {}: {} is not a finite amount", what, val));
}

double Capped(double balance) {
    return std::clamp(balance, -kMaxBalance, kMaxBalance);
}

}  // namespace

namespace Wallet {

// Before start-up the balance reads 0, so anything with a positive price counts as unaffordable.
double Coins() {
    DataMgr* data = Live();
    return data ? data->KeyCoinProp->Val() : 0.0;
}

double Diamonds() {
    DataMgr* data = Live();
    return data ? data->KeyDiamondProp->Val() : 0.0;
}

void AddCoin(double val) {
    if (DataMgr* data = LiveForChange("AddCoin")) AddCoinTo(*data, val);
}

void AddDiamond(double val) {
    if (DataMgr* data = LiveForChange("AddDiamond")) AddDiamondTo(*data, val);
}

void AddCoinTo(DataMgr& data, double val) {
    // The balance before the hook: the hook sees the change, not its own effects.
    double current = data.KeyCoinProp->Val();
    if (!FiniteAmount("AddCoin", val)) return;
    data.AccumulateCoin(val);
    data.KeyCoinProp->SetVal(Capped(current + val));
}

void AddDiamondTo(DataMgr& data, double val) {
    if (!FiniteAmount("AddDiamond", val)) return;
    data.KeyDiamondProp->SetVal(Capped(data.KeyDiamondProp->Val() + val));
}

bool BoostOpen() {
    DataMgr* data = Live();
    return data && data->BoostOpen();
}

}  // namespace Wallet
