/*
 * Holds one wheel row: a reward type and amount, with Probability kept as a whole number.
 */
#pragma once
// One slot of the spin wheel.
#include "framework/data/RefRecord.h"
#include "game/data/TableEnums.h"

class RefSpin : public RefRecord<RefSpin> {
public:
    static constexpr std::string_view ClassName = "RefSpin";

    int Index = 0;
    ::RewardType RewardType{};
    int Value = 0;
    int Probability = 0;

    static const RecordFields& Fields();
};
