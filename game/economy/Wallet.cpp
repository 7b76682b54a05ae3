/*
 * Gives the economy access to coins and diamonds through DataMgr, and checks that it exists and is
 * initialised on each call. Reads fall back to neutral values, whereas changes treat a missing
 * manager as a contract failure.
 */
#include "game/economy/Wallet.h"

#include "engine/core/Contract.h"
#include "engine/core/Log.h"
#include "game/economy/DataMgr.h"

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
    if (DataMgr* data = LiveForChange("AddCoin")) data->AddCoin(val);
}

void AddDiamond(double val) {
    if (DataMgr* data = LiveForChange("AddDiamond")) data->AddDiamond(val);
}

bool BoostOpen() {
    DataMgr* data = Live();
    return data && data->BoostOpen();
}

}  // namespace Wallet
