#pragma once
// What a save backup of this game is: its name in the document, the key that holds the leave
// time, and what a player is shown of one before it replaces the current game.
#include "engine/store/SaveArchive.h"

#include <string_view>

namespace GameSave {

inline constexpr std::string_view kGameName = "Gearstack";
/// The leave time; an import sets it to the export time.
std::string_view LeaveTimeKey();

/// What a save holds, as the import's confirmation shows it.
struct Summary {
    int worlds = 0;  // factories opened
    int floors = 0;  // floors opened, in every factory
    double coins = 0;
    double diamonds = 0;
    double playSeconds = 0;
};
Summary Summarize(const engine::SaveArchive& archive);

}  // namespace GameSave
