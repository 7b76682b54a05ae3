#pragma once
// The answer of every affordability or state check of the economy.
#include <any>
#include <cstdint>

enum class CheckStatus : int32_t {
    Success = 0,
    Fail = 1,
    Fail_CoinNotEnough = 2,
    Fail_MAX = 3,
    Fail_InvalidCondition = 4,
    Fail_Locked = 5,
    Fail_Wait = 6,
    Fail_NotLocked = 7,
};

struct CheckResult {
    bool mSuccess = false;
    CheckStatus mCheckStatus = CheckStatus::Fail;
    /// Whatever the check wants to hand its caller; the economy never reads it.
    std::any mData;

    static CheckResult DefaultSuccess() { return {true, CheckStatus::Success, {}}; }
    static CheckResult DefaultFail() { return {false, CheckStatus::Fail, {}}; }
    static CheckResult BuildFail(CheckStatus status) { return {false, status, {}}; }
    static CheckResult BuildSuccess(std::any data) {
        return {true, CheckStatus::Success, std::move(data)};
    }
};
