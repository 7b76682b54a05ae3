/*
 * Ties a gift tip to its table row and to the TipGift that raised it, which gets its pending place
 * back in Recycle. The type from the row picks icon and reward.
 */
#include "game/goals/TipGiftInfo.h"

#include "engine/core/Random.h"
#include "game/data/ResConfig.h"
#include "game/economy/FactoryMgr.h"
#include "game/goals/TipGift.h"

void TipGiftInfo::Init(TipGift* source, TipType type, std::shared_ptr<RefTipGift> row) {
    TipInfo::Init(type);
    tipGift = source;
    refTipGift = std::move(row);
}

::TipGiftType TipGiftInfo::GiftType() const {
    return refTipGift ? refTipGift->TipGiftType : ::TipGiftType::None;
}

void TipGiftInfo::Recycle() {
    if (tipGift) tipGift->ChangeShowCount(-1);
}

std::string TipGiftInfo::GetIconStr() const {
    const ResConfig& config = ResConfig::DefaultOrBuiltIn();
    return GiftType() == ::TipGiftType::GoldProduct ? config.Sprite_TipGift_GoldItem
                                                    : config.Sprite_TipGift_Cash;
}

double TipGiftInfo::GetRewardCount() const {
    double base = FactoryMgr::Instance().IncomeBasePerSec();
    // At an income of 100 and a draw of 20, cash gives about 600 and a chest 6000. Keep the result
    // if the shown and paid amounts must agree, as the next call draws again.
    int k = engine::Random::Range(10, 30);
    // The cash share is the single-precision 0.3 widened, as the balancing was tuned with it.
    double share = GiftType() == ::TipGiftType::GoldProduct ? 3.0 : static_cast<double>(0.3f);
    return base * k * share;
}
