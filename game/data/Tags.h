#pragma once
// Scene tags the game compares with. The player compares trigger volumes against Cash,
// TriggerFloor, TriggerFloorPrestige (a level-10 floor's prestige pad), TriggerGateMainLV and
// TriggerGateCheckTimeLV.
#include <string_view>

struct Tags {
    static constexpr std::string_view Untagged = "Untagged";
    static constexpr std::string_view Respawn = "Respawn";
    static constexpr std::string_view Finish = "Finish";
    static constexpr std::string_view EditorOnly = "EditorOnly";
    static constexpr std::string_view MainCamera = "MainCamera";
    static constexpr std::string_view Player = "Player";
    static constexpr std::string_view GameController = "GameController";
    static constexpr std::string_view UICamera = "UICamera";
    static constexpr std::string_view Cash = "Cash";
    static constexpr std::string_view TriggerFloor = "TriggerFloor";
    static constexpr std::string_view TriggerFloorPrestige = "TriggerFloorPrestige";
    static constexpr std::string_view TriggerGateMainLV = "TriggerGateMainLV";
    static constexpr std::string_view TriggerGateCheckTimeLV = "TriggerGateCheckTimeLV";
};
