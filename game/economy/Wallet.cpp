#include "game/economy/Wallet.h"

#include "engine/core/Log.h"
#include "game/economy/DataMgr.h"

namespace {

DataMgr* Live(const char* what) {
    DataMgr* data = DataMgr::Instance();
    if (data && data->IsInited()) return data;
    if (what) engine::LogError("Wallet {}: no initialised DataMgr", what);
    return nullptr;
}

}  // namespace

namespace Wallet {

double Coins() {
    DataMgr* data = Live(nullptr);
    return data ? data->KeyCoinProp->Val() : 0.0;
}

double Diamonds() {
    DataMgr* data = Live(nullptr);
    return data ? data->KeyDiamondProp->Val() : 0.0;
}

void AddCoin(double val) {
    if (DataMgr* data = Live("AddCoin")) data->AddCoin(val);
}

void AddDiamond(double val) {
    if (DataMgr* data = Live("AddDiamond")) data->AddDiamond(val);
}

bool BoostOpen() {
    DataMgr* data = Live(nullptr);
    return data && data->BoostOpen();
}

}  // namespace Wallet
