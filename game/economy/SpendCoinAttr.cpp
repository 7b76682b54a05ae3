/*
 * Runs a pad purchase: each due step moves one instalment from the wallet to the stored paid sum,
 * and once that sum reaches the price the level rises and the sum restarts at zero. Subclasses
 * supply the price and the maximum through virtual calls.
 */
#include "game/economy/SpendCoinAttr.h"

#include "engine/core/Log.h"
#include "framework/core/Send.h"
#include "game/economy/Instalment.h"
#include "game/economy/Wallet.h"
#include "game/goals/MissionMgr.h"

#include <algorithm>
#include <utility>

SpendCoinAttr::SpendCoinAttr(std::string spentKey, std::string levelKey, int defaultLevel,
                             int maxLevel)
    : mKeySpendCoin(std::move(spentKey), 0.0),
      mKeyLevel(std::move(levelKey), defaultLevel, 0, maxLevel) {}

bool SpendCoinAttr::TrySpendCoin() {
    if (IsMaxLevel()) return false;
    if (!SpendStepDue(mSpendCoinTime)) return false;
    double paid = SpendCoin(Instalment(UpCost()));
    if (paid > 0) Send::SendMsg(SendType::SpendCoin, {paid});
    // Tried even when nothing was paid, since a fallen price may already be covered.
    if (TryUpgrade()) {
        engine::LogInfo("TryUpgrade Success {}", mKeyLevel.Key());
        return true;
    }
    return false;
}

double SpendCoinAttr::SpendCoin(double coin) {
    double remaining = UpCost() - SpentCoin();
    // The smallest of instalment, remainder and balance wins: with 290 of 300 paid, an instalment
    // of 30 takes only 10. A negative remainder moves the surplus back to the wallet.
    double paid = std::min(std::min(coin, remaining), Wallet::Coins());
    mKeySpendCoin.SetVal(SpentCoin() + paid);
    Wallet::AddCoin(-paid);
    return paid;
}

CheckResult SpendCoinAttr::CanUpgrade() const {
    if (IsMaxLevel()) return CheckResult::BuildFail(CheckStatus::Fail_MAX);
    if (SpentCoin() < UpCost()) return CheckResult::BuildFail(CheckStatus::Fail_CoinNotEnough);
    return CheckResult::DefaultSuccess();
}

bool SpendCoinAttr::TryUpgrade() {
    if (!CanUpgrade().mSuccess) return false;
    OnSuccessUpgrade();
    return true;
}

void SpendCoinAttr::OnSuccessUpgrade() {
    mKeyLevel.SetVal(Level() + 1);
    mKeySpendCoin.SetVal(0);
    MissionMgr::Instance().OnUpgradeAttr(1);
}
