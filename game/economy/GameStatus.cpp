/*
 * Maps single-bit sub-statuses onto the coarser statuses and gives enum values their names.
 * ToGameStatus tests a fixed ascending list of bit masks, while the ToString overloads are plain
 * lookups that keep no state.
 */
#include "game/economy/GameStatus.h"

namespace Vornex::Mgrs {

// The sub-status belongs to the first mask it overlaps. Continue is 16, and 20 & 16 is 16, so it
// maps to Running; EndFail is 128, and 192 & 128 is 128, so it maps to End. A new sub-status needs
// its bit in one of these masks, or it falls through to Idle.
GameStatus ToGameStatus(SubGameStatus subStatus) {
    constexpr GameStatus kAscending[] = {GameStatus::Idle, GameStatus::Ready, GameStatus::Running,
                                         GameStatus::Pause, GameStatus::End};
    for (GameStatus status : kAscending)
        if ((static_cast<int32_t>(status) & static_cast<int32_t>(subStatus)) != 0) return status;
    // Reached when no mask shares a bit with the value, as with 0 or 8.
    return GameStatus::Idle;
}

std::string_view ToString(GameStatus status) {
    switch (status) {
        case GameStatus::Idle:
            return "Idle";
        case GameStatus::Ready:
            return "Ready";
        case GameStatus::Running:
            return "Running";
        case GameStatus::Pause:
            return "Pause";
        case GameStatus::End:
            return "End";
    }
    // Reached by an integer cast to the enum that matches no enumerator.
    return "?";
}

std::string_view ToString(SubGameStatus status) {
    switch (status) {
        case SubGameStatus::Idle:
            return "Idle";
        case SubGameStatus::Ready:
            return "Ready";
        case SubGameStatus::Running:
            return "Running";
        case SubGameStatus::Continue:
            return "Continue";
        case SubGameStatus::Pause:
            return "Pause";
        case SubGameStatus::EndSuccess:
            return "EndSuccess";
        case SubGameStatus::EndFail:
            return "EndFail";
    }
    return "?";
}

std::string_view ToString(BaseCfgTypes type) {
    switch (type) {
        case BaseCfgTypes::Sound:
            return "Sound";
        case BaseCfgTypes::Vibration:
            return "Vibration";
        case BaseCfgTypes::PlaySeconds:
            return "PlaySeconds";
        case BaseCfgTypes::LastTime:
            return "LastTime";
        case BaseCfgTypes::Coin:
            return "Coin";
        case BaseCfgTypes::Diamond:
            return "Diamond";
    }
    return "?";
}

}  // namespace Vornex::Mgrs
