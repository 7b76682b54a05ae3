#pragma once
// One floor of a factory. UnlockTime is whole minutes read as an integer (a fractional cell reads
// as 0) and kept as a float. PrestigeCost is the price of a prestige in unlocks of the floor, at
// least 1; a cell below that (or no number) is a table error and the floor offers no prestige.
#include "framework/data/RefRecord.h"

#include <string>

class RefFloor : public RefRecord<RefFloor> {
public:
    static constexpr std::string_view ClassName = "RefFloor";

    int FloorID = 0;
    int Factory = 0;
    int FloorNum = 0;
    float UnlockTime = 0;
    std::string Prefab;
    std::string CashPrefab;
    float PrestigeCost = 0;

    static const RecordFields& Fields();
};
