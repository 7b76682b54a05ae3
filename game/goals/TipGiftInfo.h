#pragma once
// A gift tip: a free cash gift or a treasure chest. It is never marked used, so one tip object
// may be pending twice; each closing of its window frees one place of its source.
#include "game/data/RefTipGift.h"
#include "game/goals/TipInfo.h"

#include <memory>

class TipGift;

class TipGiftInfo : public TipInfo {
public:
    TipGift* tipGift = nullptr;
    std::shared_ptr<RefTipGift> refTipGift;

    void Init(TipGift* source, TipType type, std::shared_ptr<RefTipGift> row);
    ::TipGiftType GiftType() const;

    void Use() override {}
    void Recycle() override;
    std::string GetIconStr() const override;

    /// Seconds of the current factory's base income: 10 to 29 of them, times 3 for a chest and
    /// times the single-precision 0.3 for cash. Draws anew on every call.
    double GetRewardCount() const;
};
