/*
 * Reduces a save archive to the figures a player is shown, in one pass over its entries and
 * without touching the live game. Entries are told apart by key alone, by prefix for factories and
 * floors and by exact BaseCfgTypes name for balances and play time; other keys are skipped.
 */
#include "game/economy/GameSave.h"

#include "engine/core/NumberFormat.h"
#include "game/economy/GameStatus.h"

#include <string>
#include <variant>

namespace GameSave {

std::string_view LeaveTimeKey() {
    return Vornex::Mgrs::ToString(Vornex::Mgrs::BaseCfgTypes::LastTime);
}

Summary Summarize(const engine::SaveArchive& archive) {
    Summary s;
    // Balances and play time are read from text entries; a value of another type counts as 0.
    auto number = [](const engine::PrefsValue& v) {
        double d = 0;
        if (const auto* text = std::get_if<std::string>(&v))
            engine::NumberFormat::TryParseDouble(*text, d);
        return d;
    };
    auto integer = [](const engine::PrefsValue& v) {
        const auto* i = std::get_if<int32_t>(&v);
        return i ? *i : 0;
    };
    for (const engine::PrefsEntry& e : archive.entries) {
        const std::string_view key = e.key;
        // rfind from position 0 can match only at the start, so this is a prefix test.
        if (key.rfind("Fac_Unlocked_", 0) == 0 && integer(e.value) == 1)
            ++s.worlds;
        else if (key.rfind("Floor_LV_", 0) == 0 && integer(e.value) > 0)
            ++s.floors;
        else if (key == Vornex::Mgrs::ToString(Vornex::Mgrs::BaseCfgTypes::Coin))
            s.coins = number(e.value);
        else if (key == Vornex::Mgrs::ToString(Vornex::Mgrs::BaseCfgTypes::Diamond))
            s.diamonds = number(e.value);
        else if (key == Vornex::Mgrs::ToString(Vornex::Mgrs::BaseCfgTypes::PlaySeconds))
            s.playSeconds = number(e.value);
    }
    return s;
}

}  // namespace GameSave
