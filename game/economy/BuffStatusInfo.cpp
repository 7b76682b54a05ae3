#include "game/economy/BuffStatusInfo.h"

#include "engine/core/Log.h"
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

bool BuffStatusInfo::IsEffect() const {
    return Util::CurrentSeconds() < EndTime();
}

int64_t BuffStatusInfo::LeftTime() const {
    return EndTime() - Util::CurrentSeconds();
}

double BuffStatusInfo::LeftTimeOfDouble() const {
    return static_cast<double>(EndTime()) - Util::CurrentSecondsOfDouble();
}

void BuffStatusInfo::LogicUpdate() {
    if (EndTime() > 0) mCountDown.Tick();
}

void BuffStatusInfo::OnProcessBuff() {
    if (IsEffect()) return;
    engine::LogInfo("OnProcessBuff mBuffTypeSub {} EndTime{} Timeout", EnumName(mBuffTypeSub),
                    EndTime());
    SetEndTime(0);
    Changed();
}

void BuffStatusInfo::OpenBuffer(int64_t secs) {
    SetEndTime(std::max(Util::CurrentSeconds(), EndTime()) + secs);
    Changed();
}

void BuffStatusInfo::Changed() {
    mProfitMulti.ReCompute();
    Send::SendMsg(SendType::BuffChangeProfit);
}
