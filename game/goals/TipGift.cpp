/*
 * Runs two countdowns that raise cash gifts and treasure chests while fewer than maxShowCount are
 * pending. Init must come first, as it fills infoList and ties each countdown to its callback.
 * Both callbacks look up their tip by type and pass it to Raise, which counts it and then sends
 * it.
 */
#include "game/goals/TipGift.h"

#include "engine/core/Random.h"
#include "game/data/RefTipGift.h"
#include "game/economy/FactoryMgr.h"
#include "game/economy/UpgradeMgr.h"

void TipGift::Init() {
    FillFromTable<TipGiftInfo, RefTipGift>(this, TipType::Gift);
    mGiftCountDown = CountDown(baseGiftTime, [this] { RandomGift(); });
    mGoldCountDown = CountDown(baseGoldTime, [this] { RandomGold(); });
}

void TipGift::LogicUpdate() {
    UpdateTips();
    if (curShowCount < maxShowCount) {
        mGiftCountDown.Tick();
        mGoldCountDown.Tick();
    }
}

void TipGift::RandomGift() {
    mGiftCountDown.mTargetTime = baseGiftTime;
    float r = engine::Random::value();
    float threshold = firstGift ? 1.0f : 0.5f;
    if (r > threshold) return;
    TipGiftInfo* gift = GetGiftTip(::TipGiftType::Cash);
    if (!gift) return;
    // Cleared only after a cash tip was found, so a failed lookup does not use up the certain
    // first gift.
    firstGift = false;
    Raise(gift);
}

void TipGift::RandomGold() {
    float profit = UpgradeMgr::Instance().GetProfit(ProfitType::GoldProduct,
                                                    FactoryMgr::Instance().CurFactoryID());
    // Dividing by -0.02 shortens the wait: a profit of 0.5 gives 180 - 25 = 155 seconds.
    mGoldCountDown.mTargetTime = baseGoldTime + profit / -0.02f;
    if (TipGiftInfo* chest = GetGiftTip(::TipGiftType::GoldProduct)) Raise(chest);
}

void TipGift::ChangeShowCount(int count) {
    curShowCount += count;
    // With a limit of 2, the second pending gift resets both timers.
    if (curShowCount >= maxShowCount) {
        mGiftCountDown.Reset();
        mGoldCountDown.Reset();
    }
}

TipGiftInfo* TipGift::GetGiftTip(::TipGiftType type) {
    for (auto& tip : infoList) {
        auto* gift = dynamic_cast<TipGiftInfo*>(tip.get());
        if (gift && gift->GiftType() == type) return gift;
    }
    return nullptr;
}

void TipGift::Raise(TipGiftInfo* tip) {
    ChangeShowCount(1);
    TipSource::Raise(tip);
}
