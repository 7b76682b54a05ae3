/*
 * Builds the mission's column list on the first call and shares it afterwards.
 */
#include "game/data/RefMission.h"

const RecordFields& RefMission::Fields() {
    static const RecordFields table{
        GS_FIELDS_READ(RefMission, columns::Id, MissionId),
        GS_FIELDS(RefMission, MissionType, Condition, Desc, RewardType, RewardValue)};
    return table;
}
