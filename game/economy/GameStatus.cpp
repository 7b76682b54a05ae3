/*
 * Maps a sub-status to the status whose bits include it, and names the enum values, with "?" for a
 * value that has no member.
 */
#include "game/economy/GameStatus.h"

namespace Vornex::Mgrs {

GameStatus ToGameStatus(SubGameStatus subStatus) {
    // Continue (16) misses Idle (1) and Ready (2), then 20 & 16 is nonzero, which gives Running.
    constexpr GameStatus kAscending[] = {GameStatus::Idle, GameStatus::Ready, GameStatus::Running,
                                         GameStatus::Pause, GameStatus::End};
    for (GameStatus status : kAscending)
        if ((static_cast<int32_t>(status) & static_cast<int32_t>(subStatus)) != 0) return status;
    return GameStatus::Idle;
}

std::string_view ToString(GameStatus status) {
    return engine::EnumName(status, "?");
}

std::string_view ToString(SubGameStatus status) {
    return engine::EnumName(status, "?");
}

std::string_view ToString(BaseCfgTypes type) {
    return engine::EnumName(type, "?");
}

}  // namespace Vornex::Mgrs
