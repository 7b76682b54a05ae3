#pragma once
// module-private: the rest of the engine reaches the store through PlayerPrefs.
// The preference store's file: one SQLite table of typed entries in WAL mode, written one
// transaction per commit, so a killed process leaves the state of its last completed commit.
#include "engine/store/PrefsBackend.h"

#include <filesystem>
#include <memory>
#include <optional>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class WalCheckpointer;

class SqlitePrefsBackend final : public PrefsBackend {
public:
    enum class OpenStatus {
        Ok,
        /// The file holds a sound store that can be read but not written now (a read-only file
        /// or folder, a full disk, an I/O error): `entries` holds what it stores; the file is
        /// left as it was.
        ReadOnly,
        /// The file is proven not to be a store of ours: not a database, damaged, another
        /// program's schema, a newer schema, or a folder in its place. Only such a file may be
        /// set aside.
        Rejected,
        /// The file cannot be opened or read because of its surroundings (full disk, I/O error,
        /// no permission, locked by another process, no file descriptors left); it may well be
        /// sound, so it is left as it was.
        Unavailable,
    };
    struct OpenResult {
        std::unique_ptr<SqlitePrefsBackend> backend;  // set when Ok
        std::vector<PrefsEntry> entries;              // set when ReadOnly
        // One line per stored row left out because it cannot be read as its entry (a value of
        // another kind, or beyond the entry's range); set when Ok or ReadOnly.
        std::vector<std::string> warnings;
        OpenStatus status = OpenStatus::Unavailable;
        std::string error;
    };

    /// Opens the store file, creating it when it does not exist, checks that it is a sound
    /// store of ours and reads its entries. When it cannot be written, reads it without writing
    /// anything. Never modifies a file it rejects or cannot use.
    static OpenResult Open(const std::filesystem::path& file);

    /// Moves the file and its -wal, -shm and -journal companions aside to
    /// "<name>.corrupt-<YYYYmmdd-HHMMSS>" (local wall-clock time; a counter is appended if that
    /// name is taken), so a fresh store can start without destroying what was there. Returns
    /// the new path of the main file, or nothing (with the reason in `error`) when it could not
    /// be moved.
    static std::optional<std::filesystem::path> SetAside(const std::filesystem::path& file,
                                                         std::string& error);

    ~SqlitePrefsBackend() override;
    SqlitePrefsBackend(const SqlitePrefsBackend&) = delete;
    SqlitePrefsBackend& operator=(const SqlitePrefsBackend&) = delete;

    std::vector<PrefsEntry> LoadAll() override { return std::move(mLoaded); }
    bool Apply(const PrefsChangeSet& changes, std::string& error) override;
    std::string Describe() const override { return mFile.string(); }
    bool LastFailureWasBusy() const override { return mLastFailureBusy; }
    void SetLockWait(int milliseconds) override;

    /// Copies the whole write-ahead log into the file and empties the log, waiting briefly for
    /// the worker; for moments the game may be left for long (focus loss). False with the
    /// reason when the log could not be emptied; nothing is lost then, the log stays.
    bool CheckpointAndTruncate(std::string& error);
    /// Writes a consistent copy of the stored table beside the file, named after it with `tag`
    /// and the local time ("-2", "-3"… when taken). The copy opens as a store of its own.
    std::optional<std::filesystem::path> CopyBeside(std::string_view tag, std::string& error);

    /// Identifies the store's files ("GSPF") in the database header.
    static constexpr int32_t kApplicationId = 0x47535046;
    static constexpr int32_t kSchemaVersion = 1;

private:
    SqlitePrefsBackend(sqlite3* db, std::filesystem::path file);
    static OpenResult OpenWritable(const std::filesystem::path& file);
    static OpenResult OpenForReading(const std::filesystem::path& file);
    bool Prepare(std::string& error);
    static int OnWalCommit(void* self, sqlite3* db, const char* schema, int pages);

    sqlite3* mDb = nullptr;
    std::filesystem::path mFile;
    std::vector<PrefsEntry> mLoaded;
    sqlite3_stmt* mUpsert = nullptr;
    sqlite3_stmt* mDelete = nullptr;
    std::unique_ptr<WalCheckpointer> mCheckpointer;
    // Log sizes, in pages, at which the worker is asked to copy the log back and at which the
    // committing connection does it itself; both follow the size of the data.
    int mCheckpointPages = 0;
    int mForcedCheckpointPages = 0;
    int mLockWaitMs = 0;
    bool mLastFailureBusy = false;
};

}  // namespace engine
