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
        /// Not a database, damaged, read-only, another program's schema, or unopenable.
        Unusable,
        /// Held locked by another process; the file itself may be sound.
        Busy,
    };
    struct OpenResult {
        std::unique_ptr<SqlitePrefsBackend> backend;
        OpenStatus status = OpenStatus::Unusable;
        std::string error;
    };

    /// Opens the store file, creating it when it does not exist, checks that it is a sound
    /// store of ours and reads its entries. Never modifies a file it rejects.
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

    /// Identifies the store's files ("GSPF") in the database header.
    static constexpr int32_t kApplicationId = 0x47535046;
    static constexpr int32_t kSchemaVersion = 1;

private:
    SqlitePrefsBackend(sqlite3* db, std::filesystem::path file);
    bool Prepare(std::string& error);
    static int OnWalCommit(void* self, sqlite3* db, const char* schema, int pages);

    sqlite3* mDb = nullptr;
    std::filesystem::path mFile;
    std::vector<PrefsEntry> mLoaded;
    sqlite3_stmt* mUpsert = nullptr;
    sqlite3_stmt* mDelete = nullptr;
    std::unique_ptr<WalCheckpointer> mCheckpointer;
};

}  // namespace engine
