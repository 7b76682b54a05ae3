/*
 * Turns the spin table into weighted slots and draws winners from them. InitDic fills infoList and
 * the weight sum before the first draw. GetSpinIndex then maps a random number to a row Index, and
 * GetSpinInfo finds the slot for an Index.
 */
#include "game/goals/SpinMgr.h"

#include "engine/core/Log.h"
#include "framework/core/Util.h"

void SpinMgr::InitDic() {
    for (const auto& [index, ref] : RefSpin::cacheMap) {
        infoList.emplace_back(ref);
        totalProbability += ref->Probability;
    }
}

int SpinMgr::GetSpinIndex() const {
    if (totalProbability <= 0) {
        engine::LogError("SpinMgr: the spin table has no slot with a positive weight");
        return 0;
    }
    return IndexForDraw(Util::RangeWithMax(1, totalProbability));
}

// Weights 10, 0 and 30 give running sums 10, 10 and 40: a draw of 10 takes the first row, 11 the
// third.
int SpinMgr::IndexForDraw(int draw) const {
    int sum = 0;
    for (const SpinInfo& info : infoList) {
        sum += info.refSpin->Probability;
        if (draw <= sum) return info.refSpin->Index;
    }
    return 0;
}

const SpinInfo* SpinMgr::DrawMysteryPrize() const {
    int total = 0;
    for (const SpinInfo& info : infoList)
        if (info.refSpin->RewardType != RewardType::Item) total += info.refSpin->Probability;
    if (total <= 0) return nullptr;
    int draw = Util::RangeWithMax(1, total);
    for (const SpinInfo& info : infoList) {
        if (info.refSpin->RewardType == RewardType::Item) continue;
        // A slot of weight 0 cannot win, since draw is still at least 1 when the loop reaches it.
        draw -= info.refSpin->Probability;
        if (draw <= 0) return &info;
    }
    return nullptr;
}

const SpinInfo* SpinMgr::GetSpinInfo(int index) const {
    for (const SpinInfo& info : infoList)
        if (info.refSpin->Index == index) return &info;
    return nullptr;
}
