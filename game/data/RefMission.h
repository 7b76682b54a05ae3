#pragma once
// A mission: its kind, target and reward.
#include "framework/data/RefRecord.h"
#include "game/data/TableEnums.h"

#include <string>

class RefMission : public RefRecord<RefMission> {
public:
    static constexpr std::string_view ClassName = "RefMission";
    static constexpr std::string_view RefError = "error RefMission key:";

    int MissionId = 0;
    ::MissionType MissionType{};
    int Condition = 0;
    std::string Desc;
    ::RewardType RewardType{};
    int RewardValue = 0;

    std::string GetFirstKeyName() const override { return "MissionId"; }
    static const RecordFields& Fields();
};
