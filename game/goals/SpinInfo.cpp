/*
 * Works out the prize of a spin slot and credits it through Wallet; a slot without a row is worth
 * 0 and pays nothing.
 */
#include "game/goals/SpinInfo.h"

#include "game/economy/FactoryMgr.h"
#include "game/economy/Wallet.h"

double SpinInfo::GetRewardValue() const {
    if (!refSpin) return 0;
    switch (refSpin->RewardType) {
        case RewardType::Coin:
            // A Value of 600 at 2.5 coins per second gives 1500. GetReward computes it afresh, so
            // the payment follows the income at that moment.
            return refSpin->Value * FactoryMgr::Instance().IncomeBasePerSec();
        case RewardType::Diamond:
            return refSpin->Value;
        case RewardType::Item:
            return 1;
    }
    return 0;
}

void SpinInfo::GetReward() const {
    if (!refSpin) return;
    switch (refSpin->RewardType) {
        case RewardType::Coin:
            Wallet::AddCoin(GetRewardValue());
            break;
        case RewardType::Diamond:
            Wallet::AddDiamond(GetRewardValue());
            break;
        case RewardType::Item:
            break;
    }
}
