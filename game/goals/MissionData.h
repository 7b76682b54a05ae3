#pragma once
// The lasting state of one mission of the table: never offered, in a slot, or collected.
#include "framework/core/KeyCfgProp.h"
#include "game/data/RefMission.h"

#include <cstdint>
#include <memory>
#include <string_view>

enum class MissionState : int32_t { Idle = 0, Doing = 1, Complete = 2 };

class MissionData {
public:
    static constexpr std::string_view MISSION_STATE = "MissionState_";

    /// Reads the row's stored state.
    explicit MissionData(std::shared_ptr<RefMission> row);

    const RefMission& Ref() const { return *refMission; }
    std::shared_ptr<RefMission> refMission;

    ::MissionState MissionState() const { return static_cast<::MissionState>(m_state.Val()); }
    /// Stored at once.
    void SetMissionState(::MissionState state) { m_state.SetVal(static_cast<int32_t>(state)); }
    void Complete() { SetMissionState(::MissionState::Complete); }

private:
    KeyIntCfgProp m_state;
};
