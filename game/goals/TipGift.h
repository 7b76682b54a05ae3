#pragma once
// The gift tips: a cash gift every two minutes (always the first of a run, half of the time
// after that) and a treasure chest every three minutes, sooner with the gold research; at most
// two gifts pending at once.
#include "framework/core/CountDown.h"
#include "game/goals/TipGiftInfo.h"
#include "game/goals/TipSource.h"

class TipGift : public TipSource<TipInfo> {
public:
    TipGift() : TipSource(2) {}

    float baseGiftTime = 120;
    float baseGoldTime = 180;
    bool firstGift = true;
    CountDown mGiftCountDown;
    CountDown mGoldCountDown;

    /// One tip per gift row, in table order, and both timers.
    void Init();
    /// The timers stand still while the limit of pending gifts is reached.
    void LogicUpdate();

    /// Raises a cash gift: the first of a run always, later ones on a draw of at most 0.5.
    void RandomGift();
    /// Raises a treasure chest; the next one comes 50 s sooner per whole gold research bonus.
    void RandomGold();
    /// Pending gifts change by count; reaching the limit restarts both timers from zero.
    void ChangeShowCount(int count);
    /// The first gift tip of that type, pending or not; null when the table has none.
    TipGiftInfo* GetGiftTip(::TipGiftType type);

private:
    void Raise(TipGiftInfo* tip);
};
