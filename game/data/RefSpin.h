#pragma once
// One slot of the spin wheel.
#include "framework/data/RefRecord.h"
#include "game/data/TableEnums.h"

class RefSpin : public RefRecord<RefSpin> {
public:
    static constexpr std::string_view ClassName = "RefSpin";
    static constexpr std::string_view RefError = "error RefSpin key:";

    int Index = 0;
    ::RewardType RewardType{};
    int Value = 0;
    int Probability = 0;

    std::string GetFirstKeyName() const override { return "Index"; }
    static const RecordFields& Fields();
};
