/*
 * Fills a mission record from one table row.
 */
#include "game/data/RefMission.h"

void RefMission::LoadByLine(const D2Row& row, int lineNumber) {
    RefBase::LoadByLine(row, lineNumber);
    MissionId = GetId("MissionId");
    // The leading :: picks the global enum, which the field of the same name hides in this class.
    MissionType = GetEnum<::MissionType>("MissionType");
    Condition = GetInt("Condition");
    Desc = GetString("Desc");
    RewardType = GetEnum<::RewardType>("RewardType");
    RewardValue = GetInt("RewardValue");
}
