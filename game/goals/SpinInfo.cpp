/*
 * Works out and credits the prize of one wheel slot, doing nothing without a row. Coin prizes
 * scale with income: a Value of 600 at 5 per second pays 3000.
 */
#include "game/goals/SpinInfo.h"

#include "game/economy/DataMgr.h"
#include "game/economy/FactoryMgr.h"

double SpinInfo::GetRewardValue() const {
    if (!refSpin) return 0;
    switch (refSpin->RewardType) {
        case RewardType::Coin:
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
    DataMgr* data = DataMgr::Instance();
    if (!data) return;
    switch (refSpin->RewardType) {
        case RewardType::Coin:
            // The amount is worked out anew here, so it differs from one shown earlier if the
            // income has changed since.
            data->AddCoin(GetRewardValue());
            break;
        case RewardType::Diamond:
            data->AddDiamond(GetRewardValue());
            break;
        case RewardType::Item:
            break;
    }
}
