#pragma once
// The spin wheel's slots, one per row of the spin table, and the weighted draw of the winner.
// Nothing of the wheel is saved: a spin costs one advert and there is no other limit.
#include "framework/core/Singleton.h"
#include "game/goals/SpinInfo.h"

#include <vector>

class SpinMgr : public Singleton<SpinMgr> {
public:
    std::vector<SpinInfo> infoList;
    int totalProbability = 0;

    /// Appends one slot per table row, in table order, and sums the weights.
    void InitDic();
    void Init() { InitDic(); }
    void Clear() {}

    /// The Index of the row a uniform draw from 1 to totalProbability lands on.
    int GetSpinIndex() const;
    /// The Index of the row whose weight range holds draw (1-based): rows own consecutive ranges
    /// as wide as their weights, so a weight of 0 owns none. 0 when no row holds it.
    int IndexForDraw(int draw) const;
    /// The first slot showing the row with this Index, or null.
    const SpinInfo* GetSpinInfo(int index) const;
    /// What the mystery slot gives: one of the wheel's other prizes, drawn by their weights
    /// from the one random generator; null when the wheel has no other prize.
    const SpinInfo* DrawMysteryPrize() const;
};
