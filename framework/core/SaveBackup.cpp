/*
 * Copies the store's entries into an archive, and brings an archive back in two steps. Prepare
 * parses and checks the input and fills the caller's archive without writing to the store; Replace
 * then clears the store, writes the entries and commits. Replace checks no entry itself, so it
 * should be given an archive that Prepare accepted. Between the two, an archive can wait in a
 * single process-wide slot.
 */
#include "framework/core/SaveBackup.h"

#include "engine/core/WallClock.h"
#include "engine/store/PlayerPrefs.h"
#include "framework/core/Util.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <variant>

engine::SaveArchive SaveBackup::Export(std::string_view game) {
    engine::SaveArchive archive;
    archive.game = std::string(game);
    archive.exportedUnix = std::floor(engine::WallClock::NowUnix());
    archive.entries = engine::PlayerPrefs::Entries();
    return archive;
}

bool SaveBackup::Prepare(std::string_view input, std::string_view game, const SaveSchema& schema,
                         std::string_view leaveTimeKey, engine::SaveArchive& out,
                         std::string& why) {
    if (!engine::SaveArchive::Read(input, game, out, why)) return false;
    // The entries are checked as they were read, before the leave time is rewritten, so a bad
    // leave time in the input still fails the import.
    for (const engine::PrefsEntry& entry : out.entries) {
        why = schema.Check(entry);
        if (!why.empty()) return false;
    }
    const int64_t leave = Util::ToCurrentSeconds(out.exportedUnix);
    bool found = false;
    for (engine::PrefsEntry& entry : out.entries)
        if (entry.key == leaveTimeKey) {
            entry.value = engine::NumberFormat::Integer(leave);
            found = true;
        }
    if (!found) {
        out.entries.push_back({std::string(leaveTimeKey), engine::NumberFormat::Integer(leave)});
        // Overwriting in place keeps an entry's position, but an appended one needs the sort to
        // leave the list in ascending key order.
        std::sort(
            out.entries.begin(), out.entries.end(),
            [](const engine::PrefsEntry& a, const engine::PrefsEntry& b) { return a.key < b.key; });
    }
    return true;
}

namespace {
std::optional<engine::SaveArchive> sQueued;
}  // namespace

void SaveBackup::QueueImport(engine::SaveArchive archive) {
    // A second import queued before the first is taken replaces it.
    sQueued = std::move(archive);
}

std::optional<engine::SaveArchive> SaveBackup::TakeQueuedImport() {
    // The exchange empties the slot; a plain move would leave it engaged, and the next call would
    // return a moved-from archive.
    return std::exchange(sQueued, std::nullopt);
}

bool SaveBackup::Replace(const engine::SaveArchive& archive, bool keepCopy,
                         std::filesystem::path& kept, std::string& error) {
    using engine::PlayerPrefs;
    kept.clear();
    if (keepCopy) {
        // The copy comes before DeleteAll, so a failed copy returns with the entries untouched.
        kept = PlayerPrefs::KeepCopy(kKeptTag, error);
        if (kept.empty()) return false;
    }
    PlayerPrefs::DeleteAll();
    for (const engine::PrefsEntry& e : archive.entries) {
        if (const auto* i = std::get_if<int32_t>(&e.value))
            PlayerPrefs::SetInt(e.key, *i);
        else if (const auto* f = std::get_if<float>(&e.value))
            PlayerPrefs::SetFloat(e.key, *f);
        else
            PlayerPrefs::SetString(e.key, std::get<std::string>(e.value));
    }
    if (PlayerPrefs::Commit()) return true;
    error = "the store could not be written (" + PlayerPrefs::StatusReason() + ")";
    return false;
}
