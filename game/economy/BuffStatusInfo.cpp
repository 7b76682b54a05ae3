#include "game/economy/BuffStatusInfo.h"

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "framework/core/Send.h"
#include "framework/core/Util.h"

#include <algorithm>

BuffStatusInfo::BuffStatusInfo(BuffTypeSub type, StateVal<float>& profitMulti)
    : mBuffTypeSub(type),
      mCountDown(1.0f, [this] { OnProcessBuff(); }),
      mEndTime(Key_Buff_End_Time(type), 0),
      mBoughtSecs(Key_Buff_Bought_Secs(type), 0),
      mProfitMulti(profitMulti) {
    LimitToBought();  // the owner computes the multiplier once every buff exists
}

std::string BuffStatusInfo::Key_Buff_End_Time(BuffTypeSub type) {
    return "Buff_End_Time_" + std::string(EnumName(type));
}

std::string BuffStatusInfo::Key_Buff_Bought_Secs(BuffTypeSub type) {
    return "Buff_Bought_Secs_" + std::string(EnumName(type));
}

// While the clock is unknown no buff counts: a wild reading must neither multiply the income
// nor use up what the player bought.
bool BuffStatusInfo::IsEffect() const {
    return Util::IsClockKnown() && Util::CurrentSeconds() < EndTime();
}

int64_t BuffStatusInfo::LeftTime() const {
    if (!Util::IsClockKnown()) return 0;
    return engine::math::SaturatingSub(EndTime(), Util::CurrentSeconds());
}

double BuffStatusInfo::LeftTimeOfDouble() const {
    if (!Util::IsClockKnown()) return 0;
    return static_cast<double>(EndTime()) - Util::CurrentSecondsOfDouble();
}

void BuffStatusInfo::LogicUpdate() {
    if (EndTime() > 0) mCountDown.Tick();
}

bool BuffStatusInfo::LimitToBought() {
    if (EndTime() <= 0 || !Util::IsClockKnown()) return false;
    const int64_t bought = mBoughtSecs.Val();
    const int64_t limit = bought > 0 && bought <= kMaxBoughtSecs ? bought : kUnrecordedBoughtSecs;
    const int64_t left = LeftTime();
    if (left <= limit) return false;
    const int64_t now = Util::CurrentSeconds();
    engine::LogWarning(
        "Buff {} has {} s left, more than the {} s it was bought for (the clock was set back or "
        "the save edited); it now ends in {} s",
        EnumName(mBuffTypeSub), left, limit, limit);
    SetEndTime(now + limit);
    mBoughtSecs.SetVal(limit);
    return true;
}

void BuffStatusInfo::OnProcessBuff() {
    if (LimitToBought()) Changed();  // the time left shown changes; the multiplier may not
    if (!Util::IsClockKnown() || IsEffect()) return;  // an unknown clock ends nothing
    engine::LogInfo("OnProcessBuff mBuffTypeSub {} EndTime{} Timeout", EnumName(mBuffTypeSub),
                    EndTime());
    SetEndTime(0);
    mBoughtSecs.SetVal(0);
    Changed();
}

void BuffStatusInfo::OpenBuffer(int64_t secs) {
    // Without a trusted now, a running buff is still extended from its stored end; one that
    // has none starts from the nearest trusted time, as the clock reads back then.
    const int64_t now = Util::CurrentSeconds();
    const int64_t end = engine::math::SaturatingAdd(std::max(now, EndTime()), secs);
    const int64_t left = std::min(engine::math::SaturatingSub(end, now), kMaxBoughtSecs);
    SetEndTime(now + left);
    mBoughtSecs.SetVal(left);
    Changed();
}

void BuffStatusInfo::Changed() {
    mProfitMulti.ReCompute();
    Send::SendMsg(SendType::BuffChangeProfit);
}
