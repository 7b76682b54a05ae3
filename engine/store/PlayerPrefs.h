#pragma once
// The preference store: a flat map from text keys to typed entries (32-bit integer, 32-bit
// float, text). Reads and writes hit an in-memory table only; Commit hands the entries changed
// since the last commit to the back end in one transaction. The app loop commits at the end of
// every frame, on focus loss and at quit.
#include "engine/core/EngineState.h"
#include "engine/core/Event.h"
#include "engine/store/PrefsBackend.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Whether progress reaches the store file.
enum class PrefsStatus {
    /// Every commit reaches the file.
    Saved,
    /// Kept in memory on purpose (tests, tools): nothing to warn about.
    MemoryOnly,
    /// The file cannot be written now (full disk, I/O error, read-only, locked by another
    /// program): progress lives in memory only until it can. The player must be told.
    NotSaved,
    /// Another program holds the file's lock (a backup tool, a second copy of the game): the
    /// changes are kept and every frame tries again, without waiting, until it lets go.
    Busy,
};

class PlayerPrefs {
public:
    /// The store's file name inside the data folder.
    static constexpr const char* kFileName = "prefs.sqlite";

    /// Opens (or creates) the store file and loads it. Changes not yet committed to the previous
    /// back end are committed there first. A file proven not to be a store (not a database,
    /// damaged, another program's) is kept aside under a time-stamped name and a fresh store
    /// starts in its place. A file that cannot be opened or written because of its surroundings
    /// (full disk, I/O error, permissions, locks) is left untouched: the session runs in memory,
    /// from the file's progress when it can still be read, with the status NotSaved, and the
    /// file is tried again at every focus change. Every such case is logged as an error.
    /// Returns true when the store is backed by the file.
    static bool Open(const std::filesystem::path& file);
    /// Starts an empty store kept in memory only (tests).
    static void UseMemory();
    /// Starts a store over the given back end and loads its entries.
    static void UseBackend(std::unique_ptr<PrefsBackend> backend);
    /// Commits what is pending and closes the back end; the store then starts empty in memory.
    /// A lock held by another program is waited for a little (quitting is not a frame). Changes
    /// that still cannot be committed are reported as lost.
    static void Close();

    /// Values of a missing key, or of an entry of another type, read as the default; the latter
    /// with a warning, once per key.
    static int32_t GetInt(std::string_view key, int32_t defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    /// A set replaces the entry whatever its previous type.
    static void SetInt(std::string_view key, int32_t value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    /// Empties the store; the files lose their entries at the next commit.
    static void DeleteAll();

    /// Writes the pending changes in one transaction. A failed commit is logged and keeps the
    /// changes for the next call. Returns true when nothing is left pending. Costs nothing when
    /// nothing changed.
    static bool Commit();
    static bool HasPendingChanges();
    /// Where entries are committed ("memory" or the file path).
    static std::string Location();
    /// True when the current back end is a store file.
    static bool IsPersistent();

    static PrefsStatus Status();
    /// What keeps progress from the file, while the status is NotSaved.
    static std::string StatusReason();
    /// Raised with the new status whenever it changes (also when an open or a commit fails or
    /// recovers).
    static Event<PrefsStatus>& StatusChanged();

    /// Called on every focus change. Losing focus commits and folds the write-ahead log into the
    /// file, so a game left in the background keeps no log beside its store. Either change tries
    /// the file again when the session runs in memory because it could not be used; once it
    /// can, the whole session's progress is written to it and saving goes on.
    static void OnFocusChanged(bool focused);
    /// Folds the write-ahead log into the file and empties it. False (logged) when it could not.
    static bool Checkpoint();

    /// Every entry the store holds now (committed or not), ordered by key.
    static std::vector<PrefsEntry> Entries();
    /// Writes a consistent copy of the store file beside it, named after it with `tag` and the
    /// local time ("prefs.sqlite.before-import-20270104-013000", "-2" when taken), after
    /// committing what is pending. Returns the copy's path, or empty with the reason in `error`
    /// (also when the store is not a file).
    static std::filesystem::path KeepCopy(std::string_view tag, std::string& error);

    /// An empty in-memory store for a new engine context. Nothing is committed when the context
    /// ends: the owner commits or closes the store as at any other shutdown.
    static std::unique_ptr<ModuleState> NewContextState();
};

}  // namespace engine
