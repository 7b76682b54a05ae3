#include "engine/store/SqlitePrefsBackend.h"

#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "engine/store/WalCheckpointer.h"

#include <fmt/format.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>
#include <limits>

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

// Opening, and emptying the log at focus loss, wait this long for a lock held by another
// process. A frame's commit does not wait at all: it fails at once and the next frame tries
// again, so a backup tool holding the file never stalls the game.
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
    return WallClock::Civil(WallClock::LocalNowClamped()).Stamp();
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
    // Names alone are not enough: without its key the table's INSERT OR REPLACE appends a row
    // per commit instead of replacing one, and the store grows without end.
    struct Column {
        std::string name;
        bool notNull = false;
        int keyPosition = 0;
        bool operator==(const Column&) const = default;
    };
    std::vector<Column> columns;
    if (!Query(
            db, "PRAGMA table_info(prefs)",
            [&](sqlite3_stmt* s) {
                columns.push_back(
                    {ColumnText(s, 1), sqlite3_column_int(s, 3) != 0, sqlite3_column_int(s, 5)});
            },
            out.error, rc))
        return failed(rc);
    const std::vector<Column> expected = {{"key", true, 1}, {"type", true, 0}, {"value", false, 0}};
    if (columns.size() != expected.size() || columns[0].name != "key" ||
        columns[1].name != "type" || columns[2].name != "value") {
        out.error = "the prefs table has an unexpected layout";
        return failed(SQLITE_NOTADB);
    }
    if (columns != expected) {
        out.error = "the prefs table lacks its key or its constraints";
        return failed(SQLITE_NOTADB);
    }
    return out;
}

const char* StorageName(int storage) {
    switch (storage) {
        case SQLITE_INTEGER:
            return "an integer";
        case SQLITE_FLOAT:
            return "a real number";
        case SQLITE_TEXT:
            return "a text";
        case SQLITE_BLOB:
            return "a blob";
        default:
            return "nothing (NULL)";
    }
}

// Reads the row's value as the entry its type column names, or says why it cannot: a value of
// another kind or beyond the entry's range (4294967299 in a 32-bit entry) would otherwise be
// read as some other number, and written back as that at the next commit.
std::optional<PrefsValue> RowValue(sqlite3_stmt* s, std::string& problem) {
    const int storage = sqlite3_column_type(s, 2);
    const bool knownType = sqlite3_column_type(s, 1) == SQLITE_INTEGER;
    const int64_t type = sqlite3_column_int64(s, 1);
    switch (knownType ? type : -1) {
        case kIntEntry: {
            if (storage != SQLITE_INTEGER) break;
            const int64_t v = sqlite3_column_int64(s, 2);
            if (v >= INT32_MIN && v <= INT32_MAX) return static_cast<int32_t>(v);
            problem = fmt::format("{}, beyond a 32-bit integer entry", v);
            return std::nullopt;
        }
        case kFloatEntry: {
            // NaN is stored as NULL (SQLite has no NaN).
            if (storage == SQLITE_NULL) return std::nanf("");
            if (storage != SQLITE_FLOAT) break;
            const double v = sqlite3_column_double(s, 2);
            if (std::isinf(v) || std::fabs(v) <= std::numeric_limits<float>::max())
                return static_cast<float>(v);
            problem = fmt::format("{}, beyond a 32-bit float entry", v);
            return std::nullopt;
        }
        case kTextEntry:
            if (storage != SQLITE_TEXT) break;
            return ColumnText(s, 2);
        default:
            problem =
                fmt::format("entry type '{}', which is none of 0 (integer), 1 (float), 2 (text)",
                            log::Printable(ColumnText(s, 1)));
            return std::nullopt;
    }
    constexpr const char* kExpected[] = {"an integer", "a real number", "a text"};
    problem = fmt::format("{} where {} is expected", StorageName(storage), kExpected[type]);
    return std::nullopt;
}

// Rows that cannot be read as their entries are left out, each with one warning, so their keys
// read as their defaults; the file keeps them until the game writes those keys.
bool ReadEntries(sqlite3* db, const fs::path& file, std::vector<PrefsEntry>& loaded,
                 std::vector<std::string>& warnings, std::string& error, int& rc) {
    return Query(
        db, "SELECT key, type, value FROM prefs",
        [&](sqlite3_stmt* s) {
            std::string key = ColumnText(s, 0);
            std::string problem;
            if (std::optional<PrefsValue> value = RowValue(s, problem))
                loaded.push_back({std::move(key), std::move(*value)});
            else
                warnings.push_back(
                    fmt::format("Prefs store {}: key {} holds {}; it reads as its default",
                                file.string(), log::Printable(key), problem));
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
    if (kind == fs::file_type::symlink) {
        // Not followed, as the log file is not: the link and what it points to stay as they are.
        OpenResult result;
        result.status = OpenStatus::Unavailable;
        result.error = "it is a symbolic link, which the game does not follow";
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
    int rc = sqlite3_open_v2(
        file.c_str(), &db,
        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW,
        nullptr);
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

    if (!ReadEntries(db, file, backend->mLoaded, result.warnings, error, rc))
        return fail(Classify(rc), error);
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
    backend->SetLockWait(0);
    if (mode == "wal") {
        backend->mCheckpointer = std::make_unique<WalCheckpointer>(file);
        sqlite3_wal_hook(db, &SqlitePrefsBackend::OnWalCommit, backend.get());
    }

    result.status = OpenStatus::Ok;
    result.backend = std::move(backend);
    return result;
}

namespace {

// One read-only look at the store through `name` (a path, or a file: URI when `flags` say so).
SqlitePrefsBackend::OpenResult ReadStore(const fs::path& file, const std::string& name, int flags) {
    SqlitePrefsBackend::OpenResult result;
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(name.c_str(), &db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> owner(db, &sqlite3_close);
    if (rc != SQLITE_OK) {
        result.status = Classify(rc);
        result.error = ErrorText(db, rc);
        return result;
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    Inspection inspection = Inspect(db);
    result.status = inspection.status;
    result.error = std::move(inspection.error);
    if (inspection.status != OpenStatus::Ok) return result;
    if (!inspection.fresh &&
        !ReadEntries(db, file, result.entries, result.warnings, result.error, rc)) {
        result.status = Classify(rc);
        result.entries.clear();
        result.warnings.clear();
        return result;
    }
    result.status = OpenStatus::ReadOnly;
    return result;
}

// A log beside a file that cannot be written (a read-only folder, a full disk) can only be read
// with an index SQLite cannot create there. A private copy of the two can: what the log holds is
// the player's latest progress, and the file itself is only read.
SqlitePrefsBackend::OpenResult ReadCopy(const fs::path& file) {
    SqlitePrefsBackend::OpenResult result;
    std::error_code ec;
    std::string pattern = (fs::temp_directory_path(ec) / "gearstack-prefs-XXXXXX").string();
    if (ec || !::mkdtemp(pattern.data())) {
        result.error = fmt::format("no private folder to read a copy in: {}",
                                   ec ? ec.message() : std::strerror(errno));
        return result;
    }
    const fs::path folder = pattern;
    const fs::path copy = folder / file.filename();
    const auto own = fs::perms::owner_read | fs::perms::owner_write;
    if (fs::copy_file(file, copy, ec) &&
        fs::copy_file(WithSuffix(file, "-wal"), WithSuffix(copy, "-wal"), ec)) {
        // Writable, so SQLite can play the log into the copy whatever the original's mode.
        fs::permissions(copy, own, ec);
        fs::permissions(WithSuffix(copy, "-wal"), own, ec);
        result = ReadStore(file, copy.string(), SQLITE_OPEN_READWRITE);
    } else {
        result.error = fmt::format("cannot copy it to read it: {}", ec.message());
    }
    fs::remove_all(folder, ec);
    return result;
}

}  // namespace

SqlitePrefsBackend::OpenResult SqlitePrefsBackend::OpenForReading(const fs::path& file) {
    // A read-only connection still needs the log's index file, which a full disk or a
    // read-only folder cannot give it. Without a log there is nothing the index would add, and
    // the file can be read as it stands on disk — unless a crash left a rollback journal,
    // which would have to be played back first. With a log, a copy is read instead.
    const bool hasLog = FileSize(WithSuffix(file, "-wal")) > 0;
    const bool nothingBeside = !hasLog && !Exists(WithSuffix(file, "-journal"));
    std::vector<std::string> uris = {FileUri(file, "mode=ro")};
    if (nothingBeside) uris.push_back(FileUri(file, "mode=ro&immutable=1"));

    OpenResult result;
    for (const std::string& uri : uris) {
        result = ReadStore(file, uri, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
        if (result.status == OpenStatus::Rejected || result.status == OpenStatus::ReadOnly)
            return result;
    }
    if (hasLog) {
        OpenResult copied = ReadCopy(file);
        if (copied.status == OpenStatus::Rejected || copied.status == OpenStatus::ReadOnly)
            return copied;
    }
    return result;
}

void SqlitePrefsBackend::SetLockWait(int milliseconds) {
    mLockWaitMs = milliseconds;
    sqlite3_busy_timeout(mDb, milliseconds);
}

bool SqlitePrefsBackend::CheckpointAndTruncate(std::string& error) {
    std::unique_lock<std::mutex> held;
    if (mCheckpointer) held = mCheckpointer->Hold();
    // Emptying the log waits for readers to move on; focus loss is not a frame, it may wait.
    sqlite3_busy_timeout(mDb, std::max(mLockWaitMs, kBusyTimeoutMs));
    int rc = sqlite3_wal_checkpoint_v2(mDb, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    sqlite3_busy_timeout(mDb, mLockWaitMs);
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
    int begin = SQLITE_OK;
    mLastFailureBusy = false;
    if (!Exec(mDb, "BEGIN IMMEDIATE", error, &begin)) {
        mLastFailureBusy = (begin & 0xff) == SQLITE_BUSY;
        return false;
    }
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

std::optional<fs::path> SqlitePrefsBackend::CopyBeside(std::string_view tag, std::string& error) {
    fs::path base = WithSuffix(mFile, "." + std::string(tag) + "-" + LocalStamp());
    fs::path target = base;
    for (int n = 2; Exists(target); ++n) target = WithSuffix(base, fmt::format("-{}", n));
    // VACUUM INTO reads one snapshot, log included, and writes a file of its own: a copy of the
    // bytes could catch the file between a commit and its checkpoint.
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(mDb, "VACUUM INTO ?1", -1, &stmt, nullptr);
    if (rc == SQLITE_OK) {
        const std::string path = target.string();
        sqlite3_bind_text(stmt, 1, path.c_str(), static_cast<int>(path.size()), SQLITE_TRANSIENT);
        rc = sqlite3_step(stmt);
    }
    if (rc != SQLITE_DONE)
        error = fmt::format("cannot copy {} to {}: {}", mFile.string(), target.string(),
                            ErrorText(mDb, rc));
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) return std::nullopt;
    std::error_code ec;
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write, ec);
    return target;
}

}  // namespace engine
