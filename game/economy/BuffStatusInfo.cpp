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
      mProfitMulti(profitMulti) {}

std::string BuffStatusInfo::Key_Buff_End_Time(BuffTypeSub type) {
    return "Buff_End_Time_" + std::string(EnumName(type));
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

void BuffStatusInfo::OnProcessBuff() {
    if (!Util::IsClockKnown() || IsEffect()) return;  // an unknown clock ends nothing
    engine::LogInfo("OnProcessBuff mBuffTypeSub {} EndTime{} Timeout", EnumName(mBuffTypeSub),
                    EndTime());
    SetEndTime(0);
    Changed();
}

void BuffStatusInfo::OpenBuffer(int64_t secs) {
    // Without a trusted now, a running buff is still extended from its stored end; one that
    // has none starts from the nearest trusted time, as the clock reads back then.
    SetEndTime(engine::math::SaturatingAdd(std::max(Util::CurrentSeconds(), EndTime()), secs));
    Changed();
}

void BuffStatusInfo::Changed() {
    mProfitMulti.ReCompute();
    Send::SendMsg(SendType::BuffChangeProfit);
}
