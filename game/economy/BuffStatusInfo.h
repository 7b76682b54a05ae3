#pragma once
// A timed buff on the wall clock. Its end time is stored, so the buff survives restarts; a clock
// set forward ends it early. So that a clock set back (or an edited end time) cannot lengthen
// it, the seconds it had left when last bought are stored too, and it never has more left.
#include "framework/core/CountDown.h"
#include "framework/core/KeyCfgProp.h"
#include "framework/core/StateVal.h"
#include "framework/data/EnumTraits.h"

#include <cstdint>
#include <string>

/// The number in each name is the profit multiplier the buff gives alone.
enum class BuffTypeSub {
    Shop_Profit_2 = 0,
    Shop_Profit_8 = 1,
    Shop_Profit_24 = 2,
    Shop_Profit_72 = 3
};

template <>
struct engine::EnumTraits<BuffTypeSub> {
    static constexpr std::string_view Name = "BuffTypeSub";
    static constexpr EnumMember<BuffTypeSub> Members[] = {
        {"Shop_Profit_2", BuffTypeSub::Shop_Profit_2},
        {"Shop_Profit_8", BuffTypeSub::Shop_Profit_8},
        {"Shop_Profit_24", BuffTypeSub::Shop_Profit_24},
        {"Shop_Profit_72", BuffTypeSub::Shop_Profit_72}};
};

class BuffStatusInfo {
public:
    /// `profitMulti` is recomputed whenever this buff opens or ends.
    BuffStatusInfo(BuffTypeSub type, StateVal<float>& profitMulti);
    BuffStatusInfo(const BuffStatusInfo&) = delete;
    BuffStatusInfo& operator=(const BuffStatusInfo&) = delete;

    static std::string Key_Buff_End_Time(BuffTypeSub type);
    static std::string Key_Buff_Bought_Secs(BuffTypeSub type);
    /// The longest a buff can be bought for, in seconds (a year); more is not added.
    static constexpr int64_t kMaxBoughtSecs = 365LL * 24 * 3600;
    /// What a running buff keeps at most when its bought length was not stored (a save from
    /// before it was, or an edited one): a day.
    static constexpr int64_t kUnrecordedBoughtSecs = 24LL * 3600;

    BuffTypeSub Type() const { return mBuffTypeSub; }
    /// The local wall-clock second the buff ends at; 0 when none runs.
    int64_t EndTime() const { return mEndTime.Val(); }
    void SetEndTime(int64_t value) { mEndTime.SetVal(value); }
    bool IsEffect() const;
    int64_t LeftTime() const;
    double LeftTimeOfDouble() const;

    /// Ticks the 1-second check while an end time is stored.
    void LogicUpdate();
    /// Ends the buff once its end time has passed.
    void OnProcessBuff();
    /// Extends a running buff by `secs`, or starts an ended one from now.
    void OpenBuffer(int64_t secs);
    /// Shortens a running buff to what it was bought for, counted from now, with a warning;
    /// true when it did.
    bool LimitToBought();

private:
    void Changed();

    BuffTypeSub mBuffTypeSub;
    CountDown mCountDown;
    KeyLongCfgProp mEndTime;
    /// Seconds left just after the last purchase; 0 when none is recorded.
    KeyLongCfgProp mBoughtSecs;
    StateVal<float>& mProfitMulti;
};
