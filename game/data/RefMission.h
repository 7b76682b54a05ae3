/*
 * Declares the record one mission row is read into; numbers and enums start at zero and Desc
 * starts empty.
 */
#pragma once
// A mission: its kind, target and reward.
#include "framework/data/RefRecord.h"
#include "game/data/TableEnums.h"

#include <string>

class RefMission : public RefRecord<RefMission> {
public:
    static constexpr std::string_view ClassName = "RefMission";

    int MissionId = 0;
    ::MissionType MissionType{};
    int Condition = 0;
    std::string Desc;
    ::RewardType RewardType{};
    int RewardValue = 0;

    static const RecordFields& Fields();
};
