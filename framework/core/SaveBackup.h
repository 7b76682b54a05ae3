#pragma once
// Moving a whole save in and out of the store: an export of every entry, and an import that is
// checked in full before it touches anything and then replaces the store in one commit, with
// the file as it was kept beside it.
#include "engine/store/SaveArchive.h"
#include "framework/core/SaveSchema.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

class SaveBackup {
public:
    /// The suffix of the copy an import keeps ("prefs.sqlite.before-import-<time>").
    static constexpr std::string_view kKeptTag = "before-import";

    /// Every entry of the store now, stamped with the wall clock.
    static engine::SaveArchive Export(std::string_view game);

    /// Reads either form of a save of `game` and holds every entry against `schema`. The
    /// leave time (`leaveTimeKey`) becomes the export time, in this machine's local seconds, so
    /// the time away after the import is counted from the export and by the game's own rules.
    /// False with one line saying why on the first thing that is wrong; nothing is touched.
    static bool Prepare(std::string_view input, std::string_view game, const SaveSchema& schema,
                        std::string_view leaveTimeKey, engine::SaveArchive& out, std::string& why);

    /// Keeps a copy of the store file beside it (when `keepCopy`), then replaces every entry with
    /// the archive's in one commit. False with the reason when the copy or the commit fails; the
    /// file is then as it was. `kept` is the copy's path.
    static bool Replace(const engine::SaveArchive& archive, bool keepCopy,
                        std::filesystem::path& kept, std::string& error);

    /// An import the player confirmed while playing. It waits for the running game to quit
    /// (whose own quit writes the leave time and more, which would land on top of the imported
    /// save) and is taken by the launcher, which puts it in place and starts the game again. It
    /// outlives the engine context on purpose.
    static void QueueImport(engine::SaveArchive archive);
    static std::optional<engine::SaveArchive> TakeQueuedImport();
};
