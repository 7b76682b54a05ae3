#include "engine/store/SqlitePrefsBackend.h"

#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "engine/store/WalCheckpointer.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>

namespace engine {
namespace {

namespace fs = std::filesystem;

// The entry's type travels beside the value: SQLite would otherwise turn a float of 3 into an
// integer-looking 3.0 and lose the difference between the store's typed getters.
enum EntryType : int { kIntEntry = 0, kFloatEntry = 1, kTextEntry = 2 };

constexpr const char* kCreateSchema = R"sql(
CREATE TABLE prefs(
    key TEXT PRIMARY KEY NOT NULL,
    type INTEGER NOT NULL CHECK (type BETWEEN 0 AND 2),
    value
) WITHOUT ROWID;
)sql";

// A commit waits this long for a lock held by another process, then fails and is retried with
// the next frame's commit; longer would stall the frame.
constexpr int kBusyTimeoutMs = 50;

// The log is copied back into the file once it holds a few times the data (and at least
// kMinCheckpointPages), so on a small volume it never grows far beyond the store itself; if the
// worker falls behind (a burst of back-to-back commits), the committing connection copies it
// itself at kForcedFactor times that.
constexpr int kMinCheckpointPages = 16;
constexpr int kDataFactor = 2;
constexpr int kForcedFactor = 4;
constexpr int kHardLimitFactor = 4;

// Only these say that the bytes are not a sound store; every other failure (full disk, I/O,
// permissions, locks, descriptors, memory) comes from the surroundings, and the file may be
// perfectly good.
bool ProvesDamage(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

using OpenStatus = SqlitePrefsBackend::OpenStatus;

OpenStatus Classify(int code) {
    return ProvesDamage(code) ? OpenStatus::Rejected : OpenStatus::Unavailable;
}

std::string ErrorText(sqlite3* db, int code) {
    const char* msg = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    return fmt::format("{} (code {})", msg ? msg : "unknown error", code);
}

bool Exec(sqlite3* db, const char* sql, std::string& error, int* code = nullptr) {
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    if (code) *code = rc;
    if (rc == SQLITE_OK) return true;
    error = ErrorText(db, rc);
    return false;
}

// Runs a statement and hands each row to `row`; false with the reason on any error.
template <class Row>
bool Query(sqlite3* db, const char* sql, Row&& row, std::string& error, int& code) {
    sqlite3_stmt* stmt = nullptr;
    code = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (code != SQLITE_OK) {
        error = ErrorText(db, code);
        return false;
    }
    while ((code = sqlite3_step(stmt)) == SQLITE_ROW) row(stmt);
    bool ok = code == SQLITE_DONE;
    if (!ok) error = ErrorText(db, code);
    sqlite3_finalize(stmt);
    if (ok) code = SQLITE_OK;
    return ok;
}

std::string ColumnText(sqlite3_stmt* stmt, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    if (!text) return {};
    return std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt, column)));
}

std::string LocalStamp() {
    using namespace std::chrono;
    double local = WallClock::LocalNowClamped();
    seconds secs{static_cast<int64_t>(std::floor(local))};
    sys_days day = floor<days>(sys_seconds{secs});
    year_month_day ymd{day};
    hh_mm_ss<seconds> hms{secs - day.time_since_epoch()};
    return fmt::format("{:04}{:02}{:02}-{:02}{:02}{:02}", static_cast<int>(ymd.year()),
                       static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                       hms.hours().count(), hms.minutes().count(), hms.seconds().count());
}

fs::path WithSuffix(const fs::path& file, std::string_view suffix) {
    fs::path p = file;
    p += suffix;
    return p;
}

bool Exists(const fs::path& p) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(p, ec));
}

// The write-ahead log and its index, and the rollback journal a file not in WAL mode may have.
constexpr std::string_view kCompanions[] = {"-wal", "-shm", "-journal"};

uintmax_t FileSize(const fs::path& p) {
    std::error_code ec;
    uintmax_t size = fs::file_size(p, ec);
    return ec ? 0 : size;
}

// A file: URI for the path, with the query appended; every byte outside the unreserved set is
// escaped, so no file name can add or change a parameter.
std::string FileUri(const fs::path& file, std::string_view query) {
    std::string uri = "file:";
    for (unsigned char c : file.string()) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~')
            uri += static_cast<char>(c);
        else
            uri += fmt::format("%{:02X}", c);
    }
    uri += '?';
    uri += query;
    return uri;
}

struct Inspection {
    OpenStatus status = OpenStatus::Ok;
    bool fresh = false;  // an empty database: nothing stored yet
    std::string error;
};

// Reads, without writing, whether the database is a sound store of ours.
Inspection Inspect(sqlite3* db) {
    Inspection out;
    int rc = SQLITE_OK;
    auto failed = [&](int code) {
        out.status = Classify(code);
        return out;
    };
    std::string check;
    if (!Query(
            db, "PRAGMA quick_check",
            [&](sqlite3_stmt* s) {
                if (check.empty()) check = ColumnText(s, 0);
            },
            out.error, rc))
        return failed(rc);
    if (check != "ok") {
        out.error = "integrity check failed: " + check;
        return failed(SQLITE_CORRUPT);
    }

    int64_t appId = 0, version = 0, objects = 0;
    bool readOk =
        Query(
            db, "PRAGMA application_id",
            [&](sqlite3_stmt* s) { appId = sqlite3_column_int64(s, 0); }, out.error, rc) &&
        Query(
            db, "PRAGMA user_version",
            [&](sqlite3_stmt* s) { version = sqlite3_column_int64(s, 0); }, out.error, rc) &&
        Query(
            db, "SELECT count(*) FROM sqlite_schema",
            [&](sqlite3_stmt* s) { objects = sqlite3_column_int64(s, 0); }, out.error, rc);
    if (!readOk) return failed(rc);

    out.fresh = appId == 0 && version == 0 && objects == 0;
    if (out.fresh) return out;
    if (appId != SqlitePrefsBackend::kApplicationId) {
        out.error = fmt::format("not a preference store (application id {:#x}, {} schema objects)",
                                appId, objects);
        return failed(SQLITE_NOTADB);
    }
    if (version != SqlitePrefsBackend::kSchemaVersion) {
        out.error = fmt::format("schema version {}, this build reads {}", version,
                                SqlitePrefsBackend::kSchemaVersion);
        return failed(SQLITE_NOTADB);
    }
    std::vector<std::string> columns;
    if (!Query(
            db, "PRAGMA table_info(prefs)",
            [&](sqlite3_stmt* s) { columns.push_back(ColumnText(s, 1)); }, out.error, rc))
        return failed(rc);
    if (columns != std::vector<std::string>{"key", "type", "value"}) {
        out.error = "the prefs table has an unexpected layout";
        return failed(SQLITE_NOTADB);
    }
    return out;
}

bool ReadEntries(sqlite3* db, std::vector<PrefsEntry>& loaded, std::string& error, int& rc) {
    return Query(
        db, "SELECT key, type, value FROM prefs",
        [&](sqlite3_stmt* s) {
            std::string key = ColumnText(s, 0);
            switch (sqlite3_column_int(s, 1)) {
                case kIntEntry:
                    loaded.push_back({std::move(key), sqlite3_column_int(s, 2)});
                    break;
                case kFloatEntry:
                    // NaN is stored as NULL (SQLite has no NaN).
                    loaded.push_back(
                        {std::move(key), sqlite3_column_type(s, 2) == SQLITE_NULL
                                             ? std::nanf("")
                                             : static_cast<float>(sqlite3_column_double(s, 2))});
                    break;
                default:
                    loaded.push_back({std::move(key), ColumnText(s, 2)});
                    break;
            }
        },
        error, rc);
}

int64_t PragmaValue(sqlite3* db, const char* sql) {
    int64_t value = 0;
    std::string error;
    int rc = SQLITE_OK;
    Query(
        db, sql, [&](sqlite3_stmt* s) { value = sqlite3_column_int64(s, 0); }, error, rc);
    return value;
}

}  // namespace

SqlitePrefsBackend::SqlitePrefsBackend(sqlite3* db, fs::path file)
    : mDb(db), mFile(std::move(file)) {}

SqlitePrefsBackend::~SqlitePrefsBackend() {
    mCheckpointer.reset();  // joins the worker before the last connection closes
    sqlite3_finalize(mUpsert);
    sqlite3_finalize(mDelete);
    sqlite3_close(mDb);
}

SqlitePrefsBackend::OpenResult SqlitePrefsBackend::Open(const fs::path& file) {
    std::error_code ec;
    auto kind = fs::symlink_status(file, ec).type();
    if (kind == fs::file_type::directory) {
        OpenResult result;
        result.status = OpenStatus::Rejected;
        result.error = "a folder is in its place";
        return result;
    }
    OpenResult writable = OpenWritable(file);
    if (writable.status != OpenStatus::Unavailable || !Exists(file)) return writable;
    // It may still be readable, and then the session starts from the player's progress.
    OpenResult readable = OpenForReading(file);
    if (readable.status == OpenStatus::Rejected) return readable;
    if (readable.status == OpenStatus::ReadOnly) {
        readable.error = std::move(writable.error);
        return readable;
    }
    return writable;
}

SqlitePrefsBackend::OpenResult SqlitePrefsBackend::OpenWritable(const fs::path& file) {
    OpenResult result;
    sqlite3* db = nullptr;
    int rc =
        sqlite3_open_v2(file.c_str(), &db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    // From here on the backend owns the connection, so every early return closes it.
    std::unique_ptr<SqlitePrefsBackend> backend(new SqlitePrefsBackend(db, file));
    auto fail = [&](OpenStatus status, std::string error) {
        result.status = status;
        result.error = std::move(error);
        return std::move(result);
    };
    if (rc != SQLITE_OK) return fail(Classify(rc), ErrorText(db, rc));
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    // Closing the last connection would otherwise fold the log into a file we may reject, or
    // delete a log that does not belong to it; only an accepted store may do that.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    if (sqlite3_db_readonly(db, "main") == 1)
        return fail(OpenStatus::Unavailable, "the file cannot be written");

    // Everything up to the schema check only reads, so a rejected file stays as it was.
    Inspection inspection = Inspect(db);
    if (inspection.status != OpenStatus::Ok)
        return fail(inspection.status, std::move(inspection.error));

    // WAL: a commit appends to the log and a killed process leaves either the whole
    // transaction or none of it. NORMAL syncs at checkpoints only, which survives a killed
    // process (the OS still holds the written pages) at a fraction of a sync per frame.
    std::string error;
    std::string mode;
    if (!Query(
            db, "PRAGMA journal_mode=WAL", [&](sqlite3_stmt* s) { mode = ColumnText(s, 0); }, error,
            rc))
        return fail(Classify(rc), error);
    if (mode != "wal")
        LogWarning("Prefs store {}: WAL mode unavailable, using journal mode {}", file.string(),
                   mode);
    if (!Exec(db, "PRAGMA synchronous=NORMAL", error, &rc)) return fail(Classify(rc), error);

    if (inspection.fresh) {
        std::string create = fmt::format(
            "BEGIN IMMEDIATE; {} PRAGMA application_id={}; "
            "PRAGMA user_version={}; COMMIT;",
            kCreateSchema, kApplicationId, kSchemaVersion);
        if (!Exec(db, create.c_str(), error, &rc)) {
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            return fail(Classify(rc), error);
        }
    }

    if (!ReadEntries(db, backend->mLoaded, error, rc)) return fail(Classify(rc), error);
    if (!backend->Prepare(error)) return fail(OpenStatus::Unavailable, error);

    const int64_t dataPages = PragmaValue(db, "PRAGMA page_count");
    const int64_t pageSize = PragmaValue(db, "PRAGMA page_size");
    backend->mCheckpointPages =
        static_cast<int>(std::clamp<int64_t>(kDataFactor * dataPages, kMinCheckpointPages, 1000));
    backend->mForcedCheckpointPages = kForcedFactor * backend->mCheckpointPages;
    // A log that grew during a burst of commits shrinks back to the usual size once copied.
    std::string limit = fmt::format("PRAGMA journal_size_limit={}",
                                    backend->mCheckpointPages * std::max<int64_t>(pageSize, 512));
    if (!Exec(db, limit.c_str(), error, &rc)) return fail(Classify(rc), error);

    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    if (mode == "wal") {
        backend->mCheckpointer = std::make_unique<WalCheckpointer>(file);
        sqlite3_wal_hook(db, &SqlitePrefsBackend::OnWalCommit, backend.get());
    }

    result.status = OpenStatus::Ok;
    result.backend = std::move(backend);
    return result;
}

SqlitePrefsBackend::OpenResult SqlitePrefsBackend::OpenForReading(const fs::path& file) {
    // A read-only connection still needs the log's index file, which a full disk or a
    // read-only folder cannot give it. Without a log there is nothing the index would add, and
    // the file can be read as it stands on disk — unless a crash left a rollback journal,
    // which would have to be played back first.
    const bool nothingBeside =
        FileSize(WithSuffix(file, "-wal")) == 0 && !Exists(WithSuffix(file, "-journal"));
    std::vector<std::string> uris = {FileUri(file, "mode=ro")};
    if (nothingBeside) uris.push_back(FileUri(file, "mode=ro&immutable=1"));

    OpenResult result;
    for (const std::string& uri : uris) {
        sqlite3* db = nullptr;
        int rc =
            sqlite3_open_v2(uri.c_str(), &db,
                            SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
        std::unique_ptr<sqlite3, int (*)(sqlite3*)> owner(db, &sqlite3_close);
        if (rc != SQLITE_OK) {
            result.status = Classify(rc);
            result.error = ErrorText(db, rc);
            continue;
        }
        sqlite3_extended_result_codes(db, 1);
        sqlite3_busy_timeout(db, kBusyTimeoutMs);
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        Inspection inspection = Inspect(db);
        result.status = inspection.status;
        result.error = std::move(inspection.error);
        if (inspection.status == OpenStatus::Rejected) return result;
        if (inspection.status != OpenStatus::Ok) continue;
        std::vector<PrefsEntry> entries;
        if (!inspection.fresh && !ReadEntries(db, entries, result.error, rc)) {
            result.status = Classify(rc);
            if (result.status == OpenStatus::Rejected) return result;
            continue;
        }
        result.status = OpenStatus::ReadOnly;
        result.entries = std::move(entries);
        return result;
    }
    return result;
}

bool SqlitePrefsBackend::CheckpointAndTruncate(std::string& error) {
    std::unique_lock<std::mutex> held;
    if (mCheckpointer) held = mCheckpointer->Hold();
    int rc = sqlite3_wal_checkpoint_v2(mDb, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (rc == SQLITE_OK) return true;
    error = ErrorText(mDb, rc);
    return false;
}

int SqlitePrefsBackend::OnWalCommit(void* self, sqlite3* db, const char* schema, int pages) {
    auto* backend = static_cast<SqlitePrefsBackend*>(self);
    if (pages >= backend->mForcedCheckpointPages) {
        // The worker never finds the log still (a burst of back-to-back commits), so it never
        // copies all of it and the log is never started over. It is not asked again, and once
        // its current run is over this connection copies the rest itself: the next commit then
        // starts the log over. Far beyond, it waits for the worker rather than let the log grow.
        auto idle = pages >= kHardLimitFactor * backend->mForcedCheckpointPages
                        ? backend->mCheckpointer->Hold()
                        : backend->mCheckpointer->TryHold();
        if (idle.owns_lock())
            sqlite3_wal_checkpoint_v2(db, schema, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    } else if (pages >= backend->mCheckpointPages)
        backend->mCheckpointer->Request();
    return SQLITE_OK;
}

bool SqlitePrefsBackend::Prepare(std::string& error) {
    const char* upsert = "INSERT OR REPLACE INTO prefs(key, type, value) VALUES (?1, ?2, ?3)";
    const char* remove = "DELETE FROM prefs WHERE key = ?1";
    int rc = sqlite3_prepare_v3(mDb, upsert, -1, SQLITE_PREPARE_PERSISTENT, &mUpsert, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_prepare_v3(mDb, remove, -1, SQLITE_PREPARE_PERSISTENT, &mDelete, nullptr);
    if (rc != SQLITE_OK) error = ErrorText(mDb, rc);
    return rc == SQLITE_OK;
}

bool SqlitePrefsBackend::Apply(const PrefsChangeSet& changes, std::string& error) {
    if (!Exec(mDb, "BEGIN IMMEDIATE", error)) return false;
    bool ok = !changes.clearAll || Exec(mDb, "DELETE FROM prefs", error);
    for (size_t i = 0; ok && i < changes.changes.size(); ++i) {
        const PrefsChange& c = changes.changes[i];
        sqlite3_stmt* stmt = c.value ? mUpsert : mDelete;
        sqlite3_bind_text(stmt, 1, c.key.data(), static_cast<int>(c.key.size()), SQLITE_STATIC);
        if (c.value) {
            if (const auto* i32 = std::get_if<int32_t>(c.value)) {
                sqlite3_bind_int(stmt, 2, kIntEntry);
                sqlite3_bind_int(stmt, 3, *i32);
            } else if (const auto* f = std::get_if<float>(c.value)) {
                sqlite3_bind_int(stmt, 2, kFloatEntry);
                if (std::isnan(*f))
                    sqlite3_bind_null(stmt, 3);
                else
                    sqlite3_bind_double(stmt, 3, *f);
            } else {
                const auto& text = std::get<std::string>(*c.value);
                sqlite3_bind_int(stmt, 2, kTextEntry);
                sqlite3_bind_text(stmt, 3, text.data(), static_cast<int>(text.size()),
                                  SQLITE_STATIC);
            }
        }
        int rc = sqlite3_step(stmt);
        if (rc != SQLITE_DONE) {
            error = ErrorText(mDb, rc);
            ok = false;
        }
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
    if (ok) ok = Exec(mDb, "COMMIT", error);
    // A failed statement may or may not have ended the transaction already.
    if (!ok && !sqlite3_get_autocommit(mDb))
        sqlite3_exec(mDb, "ROLLBACK", nullptr, nullptr, nullptr);
    return ok;
}

std::optional<fs::path> SqlitePrefsBackend::SetAside(const fs::path& file, std::string& error) {
    fs::path base = WithSuffix(file, ".corrupt-" + LocalStamp());
    fs::path target = base;
    auto taken = [](const fs::path& t) {
        if (Exists(t)) return true;
        for (auto suffix : kCompanions)
            if (Exists(WithSuffix(t, suffix))) return true;
        return false;
    };
    for (int n = 2; taken(target); ++n) target = WithSuffix(base, fmt::format("-{}", n));

    std::error_code ec;
    fs::rename(file, target, ec);
    if (ec) {
        error =
            fmt::format("cannot rename {} to {}: {}", file.string(), target.string(), ec.message());
        return std::nullopt;
    }
    // The companions must follow: SQLite would replay a left-behind log or journal into the
    // fresh file.
    for (auto suffix : kCompanions) {
        fs::path companion = WithSuffix(file, suffix);
        if (!Exists(companion)) continue;
        fs::rename(companion, WithSuffix(target, suffix), ec);
        if (ec) {
            error = fmt::format("cannot rename {}: {}", companion.string(), ec.message());
            return std::nullopt;
        }
    }
    return target;
}

}  // namespace engine
