/*
 * Stores a mission's state under its MissionId: row 7 uses MissionState_7, starting as Idle.
 */
#include "game/goals/MissionData.h"

#include <string>

MissionData::MissionData(std::shared_ptr<RefMission> row)
    : refMission(std::move(row)),
      m_state(std::string(MISSION_STATE) + std::to_string(refMission->MissionId), 0) {}
