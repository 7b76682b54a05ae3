/*
 * Checks that the preference store keeps typed values exactly, writes them at a commit and not
 * before, and copes with locks, mistyped rows and files it cannot use. PlayerPrefs is reached
 * through static calls: Open ties it to a file, Commit writes the pending changes, Close commits
 * and lets go, and UseMemory lets go without committing. Separate SQLite connections play the
 * other programs that plant rows, hold locks or leave foreign databases behind. Each test also
 * captures the log, because how often a problem is reported matters as much as what ends up
 * stored.
 */
#include "engine/store/PlayerPrefs.h"

#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "engine/store/SqlitePrefsBackend.h"
#include "support/ScopedTempDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <thread>
#include <vector>

using engine::PlayerPrefs;
namespace fs = std::filesystem;

namespace {

// A file that cannot be opened reads as an empty string, not as an error, so a comparison proves
// something only when the expected bytes are not empty.
std::string ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const fs::path& p, const std::string& bytes) {
    // The temporary stream closes at the end of this statement, so the bytes are in the file when
    // the function returns. Existing content is replaced.
    std::ofstream(p, std::ios::binary) << bytes;
}

// Runs SQL on the file through a connection of its own, as another program would.
void RunSql(const fs::path& p, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(p.c_str(), &db), SQLITE_OK);
    char* err = nullptr;
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, &err);
    // Copied before it is freed, and the connection is closed before the check below, because a
    // failing ASSERT returns from this function at once.
    std::string message = err ? err : "";
    sqlite3_free(err);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << message;
}

class PlayerPrefsTest : public testing::Test {
protected:
    // Drops the connection without committing, as a killed process would, then opens again.
    bool Reopen() {
        // Close would commit the pending changes, so the connection is dropped this way instead.
        PlayerPrefs::UseMemory();
        return PlayerPrefs::Open(file);
    }

    // Must stay above the file path, whose initializer reads it; members are initialized in
    // declaration order.
    gs::test::ScopedTempDir dir;
    fs::path file = dir.Path() / PlayerPrefs::kFileName;
    engine::LogCapture log;
};

TEST_F(PlayerPrefsTest, TypedEntriesReadTheirDefaultWhenMissingOrOfAnotherType) {
    PlayerPrefs::SetInt("i", 7);
    PlayerPrefs::SetFloat("f", 2.5f);
    PlayerPrefs::SetString("s", "text");

    EXPECT_EQ(PlayerPrefs::GetInt("i", -1), 7);
    EXPECT_EQ(PlayerPrefs::GetFloat("f", -1), 2.5f);
    EXPECT_EQ(PlayerPrefs::GetString("s", "d"), "text");
    EXPECT_EQ(PlayerPrefs::GetInt("missing", 5), 5);
    EXPECT_EQ(PlayerPrefs::GetString("missing", "d"), "d");
    // A getter of another type never converts.
    EXPECT_EQ(PlayerPrefs::GetInt("s", 5), 5);
    EXPECT_EQ(PlayerPrefs::GetInt("f", 5), 5);
    EXPECT_EQ(PlayerPrefs::GetFloat("i", 0.5f), 0.5f);
    EXPECT_EQ(PlayerPrefs::GetString("i", "d"), "d");

    // A set replaces the entry whatever its type; a delete removes it.
    PlayerPrefs::SetString("i", "now text");
    // One key holds one entry, so the integer 7 is gone and not merely hidden behind the text.
    EXPECT_EQ(PlayerPrefs::GetInt("i", 5), 5);
    EXPECT_EQ(PlayerPrefs::GetString("i"), "now text");
    PlayerPrefs::DeleteKey("f");
    EXPECT_FALSE(PlayerPrefs::HasKey("f"));
    EXPECT_TRUE(PlayerPrefs::HasKey("s"));
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("s"));
}

TEST_F(PlayerPrefsTest, ReopenShowsExactlyTheCommittedValues) {
    ASSERT_TRUE(PlayerPrefs::Open(file));
    EXPECT_TRUE(PlayerPrefs::IsPersistent());
    // The two ends of the 32-bit range would show any narrowing or sign slip on the way to disk
    // and back.
    PlayerPrefs::SetInt("min", std::numeric_limits<int32_t>::min());
    PlayerPrefs::SetInt("max", std::numeric_limits<int32_t>::max());
    PlayerPrefs::SetFloat("float", 0.1f);
    // NaN needs care twice: SQLite turns a NaN bound as a real number into NULL, and NaN is not
    // equal to itself, so the check below uses isnan.
    PlayerPrefs::SetFloat("nan", std::nanf(""));
    PlayerPrefs::SetFloat("inf", -std::numeric_limits<float>::infinity());
    // An empty text is an entry, not a missing one: later HasKey must be true and the default "d"
    // must not appear.
    PlayerPrefs::SetString("empty", "");
    PlayerPrefs::SetString("工厂", "金币 ✓");
    PlayerPrefs::SetInt("deleted", 1);
    ASSERT_TRUE(PlayerPrefs::Commit());
    EXPECT_FALSE(PlayerPrefs::HasPendingChanges());
    // A delete, an overwrite and a new key, all left uncommitted. After Reopen each must be
    // undone: "deleted" is back, "max" holds the old limit and "uncommitted" does not exist.
    PlayerPrefs::DeleteKey("deleted");
    PlayerPrefs::SetInt("max", 1);
    PlayerPrefs::SetInt("uncommitted", 1);

    ASSERT_TRUE(Reopen());
    EXPECT_EQ(PlayerPrefs::GetInt("min"), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(PlayerPrefs::GetInt("max"), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(PlayerPrefs::GetFloat("float"), 0.1f);
    EXPECT_TRUE(std::isnan(PlayerPrefs::GetFloat("nan")));
    EXPECT_EQ(PlayerPrefs::GetFloat("inf"), -std::numeric_limits<float>::infinity());
    EXPECT_TRUE(PlayerPrefs::HasKey("empty"));
    EXPECT_EQ(PlayerPrefs::GetString("empty", "d"), "");
    EXPECT_EQ(PlayerPrefs::GetString("工厂"), "金币 ✓");
    EXPECT_TRUE(PlayerPrefs::HasKey("deleted"));
    EXPECT_FALSE(PlayerPrefs::HasKey("uncommitted"));

    // The same delete as before, but ended by Close, so this time it lasts.
    PlayerPrefs::DeleteKey("deleted");
    PlayerPrefs::Close();  // commits
    ASSERT_TRUE(PlayerPrefs::Open(file));
    EXPECT_FALSE(PlayerPrefs::HasKey("deleted"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(PlayerPrefsTest, DeleteAllIsDurableAtTheNextCommit) {
    ASSERT_TRUE(PlayerPrefs::Open(file));
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetString("b", "x");
    ASSERT_TRUE(PlayerPrefs::Commit());

    PlayerPrefs::DeleteAll();
    // Set after the clear and still pending with it; the first reopen must discard both together.
    PlayerPrefs::SetInt("after", 2);
    ASSERT_TRUE(Reopen());
    EXPECT_TRUE(PlayerPrefs::HasKey("a")) << "nothing changes on disk before the commit";
    EXPECT_FALSE(PlayerPrefs::HasKey("after"));

    PlayerPrefs::DeleteAll();
    // Order counts inside a commit: the clear applies to what came before it, so "after" survives
    // while "a" and "b" go.
    PlayerPrefs::SetInt("after", 2);
    ASSERT_TRUE(PlayerPrefs::Commit());
    ASSERT_TRUE(Reopen());
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    EXPECT_EQ(PlayerPrefs::GetInt("after"), 2);
}

// Another program holding the store's write lock, as a backup tool or a second copy of the game
// would.
class WriteLock {
public:
    explicit WriteLock(const fs::path& p) {
        EXPECT_EQ(sqlite3_open(p.c_str(), &mDb), SQLITE_OK);
        // BEGIN IMMEDIATE takes the write lock at once; a plain BEGIN would hold nothing until its
        // first write, and the commits under test would get through.
        EXPECT_EQ(sqlite3_exec(mDb, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    // Frees the lock even when a failed ASSERT leaves the test early.
    ~WriteLock() { Release(); }
    void Release() {
        // The null pointer marks a lock already given up, so the destructor may follow an explicit
        // Release.
        if (!mDb) return;
        // The transaction wrote nothing, so ending it leaves the stored values as they were.
        sqlite3_exec(mDb, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(mDb);
        mDb = nullptr;
    }

private:
    sqlite3* mDb = nullptr;
};

TEST_F(PlayerPrefsTest, LockedStoreKeepsTheChangesSaysSoOnceAndWritesThemWhenReleased) {
    ASSERT_TRUE(PlayerPrefs::Open(file));
    PlayerPrefs::SetInt("kept", 1);
    ASSERT_TRUE(PlayerPrefs::Commit());
    std::vector<engine::PrefsStatus> statuses;
    auto listener = PlayerPrefs::StatusChanged().Add(
        [&](engine::PrefsStatus status) { statuses.push_back(status); });

    WriteLock other(file);
    // Three calls leave two changes, the number the warning quotes: DeleteAll overrides the set of
    // "kept" made just before it.
    PlayerPrefs::SetInt("kept", 2);
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetInt("new", 3);
    // Three failed attempts must produce one warning between them, yet all three are counted in
    // the message logged on success.
    for (int frame = 0; frame < 3; ++frame) EXPECT_FALSE(PlayerPrefs::Commit());
    EXPECT_TRUE(PlayerPrefs::HasPendingChanges());
    EXPECT_EQ(PlayerPrefs::Status(), engine::PrefsStatus::Busy);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    EXPECT_TRUE(log.Contains("is locked by another program; 2 changes are kept"));

    other.Release();
    EXPECT_TRUE(PlayerPrefs::Commit());
    EXPECT_TRUE(log.Contains("commit succeeded after 3 failed attempts"));
    // Busy appears once for the three failures, so listeners hear about a change of status and not
    // about each attempt.
    EXPECT_EQ(statuses, (std::vector<engine::PrefsStatus>{engine::PrefsStatus::Busy,
                                                          engine::PrefsStatus::Saved}));
    ASSERT_TRUE(Reopen());
    // The clear and the later set were both held through the lock and written in their order:
    // "kept" is gone and "new" is there.
    EXPECT_FALSE(PlayerPrefs::HasKey("kept"));
    EXPECT_EQ(PlayerPrefs::GetInt("new"), 3);
}

TEST_F(PlayerPrefsTest, QuitWaitsForALockAndReportsOnlyWhatIsReallyLost) {
    // Released while the quit waits: everything is written, nothing is reported lost.
    ASSERT_TRUE(PlayerPrefs::Open(file));
    auto other = std::make_unique<WriteLock>(file);
    PlayerPrefs::SetInt("level", 4);
    // Shows that the lock is really held before the other thread starts its countdown.
    EXPECT_FALSE(PlayerPrefs::Commit());
    std::thread release([&] {
        // Close has to wait longer than these 30 milliseconds, or the first half would lose its
        // change.
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        other->Release();
    });
    PlayerPrefs::Close();
    // Joined before the lock is replaced below, since the thread reaches it by reference.
    release.join();
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    ASSERT_TRUE(PlayerPrefs::Open(file));
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 4);

    // Held past the wait: one clear line names what is lost.
    other = std::make_unique<WriteLock>(file);
    // This change is the one to be lost; the final read must find the 4 saved in the first half.
    PlayerPrefs::SetInt("level", 5);
    PlayerPrefs::Close();
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("stayed locked by another program until the game quit; 1 changes"));
    other->Release();
    ASSERT_TRUE(PlayerPrefs::Open(file));
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 4);
}

// A row another program (or a hand edit) left in a shape its entry type cannot hold.
struct MistypedRow {
    // Becomes part of the test's name, so it is limited to characters GoogleTest accepts there.
    const char* name;
    const char* insert;  // the row for key 'k'
    // The middle of the expected warning, matched word for word.
    const char* problem;
};

class MistypedStoreRow : public PlayerPrefsTest, public testing::WithParamInterface<MistypedRow> {};

TEST_P(MistypedStoreRow, ReadsAsTheDefaultWithOneWarningAndStaysUntilWritten) {
    ASSERT_TRUE(PlayerPrefs::Open(file));
    // The first opening creates the table that the planted row goes into, and this entry shows
    // that one bad row does not spoil its neighbours.
    PlayerPrefs::SetInt("other", 1);
    PlayerPrefs::Close();
    RunSql(file, GetParam().insert);

    ASSERT_TRUE(PlayerPrefs::Open(file));
    EXPECT_FALSE(PlayerPrefs::HasKey("k"));
    // Asked for as an integer and as a text, the row gives the default both times, and together
    // with HasKey this still makes one warning.
    EXPECT_EQ(PlayerPrefs::GetInt("k", 11), 11);
    EXPECT_EQ(PlayerPrefs::GetString("k", "d"), "d");
    EXPECT_EQ(PlayerPrefs::GetInt("other"), 1);
    ASSERT_EQ(log.Count(engine::LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(std::string("key k holds ") + GetParam().problem +
                             "; it reads as its default"))
        << log.Lines().front().text;

    // Other commits leave the row as it is; only writing the key replaces it.
    PlayerPrefs::SetInt("other", 2);
    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::Open(file));
    // No getter has asked for k since the first warning, so the second one shows that the row is
    // still in the file and is reported again when the store opens.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2);
    PlayerPrefs::SetString("k", "5");
    PlayerPrefs::Close();
    // Clears the two earlier warnings so that the count below covers the last opening alone.
    log.Clear();
    ASSERT_TRUE(PlayerPrefs::Open(file));
    EXPECT_EQ(PlayerPrefs::GetString("k"), "5");
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
}

// The second column is the entry type: the messages expect an integer for 0, a real number for 1
// and a text for 2. Values out of range are refused, not squeezed in: 4294967299 cut to 32 bits
// would read as a believable 3, and 1e300 does not fit a finite float.
INSTANTIATE_TEST_SUITE_P(
    Cases, MistypedStoreRow,
    testing::Values(
        MistypedRow{"IntegerWhereTextIsExpected", "INSERT INTO prefs VALUES ('k', 2, 5000)",
                    "an integer where a text is expected"},
        MistypedRow{"RealWhereTextIsExpected", "INSERT INTO prefs VALUES ('k', 2, 5000.5)",
                    "a real number where a text is expected"},
        MistypedRow{"TextWhereIntegerIsExpected", "INSERT INTO prefs VALUES ('k', 0, '7')",
                    "a text where an integer is expected"},
        MistypedRow{"BeyondA32BitInteger", "INSERT INTO prefs VALUES ('k', 0, 4294967299)",
                    "4294967299, beyond a 32-bit integer entry"},
        MistypedRow{"TextWhereFloatIsExpected", "INSERT INTO prefs VALUES ('k', 1, 'x')",
                    "a text where a real number is expected"},
        MistypedRow{"BeyondA32BitFloat", "INSERT INTO prefs VALUES ('k', 1, 1e300)",
                    "1e+300, beyond a 32-bit float entry"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerPrefsTest, EntryReadAsAnotherTypeWarnsOnceAndIsKeptUntilWritten) {
    // A coin balance (a text entry) stored as an integer entry.
    ASSERT_TRUE(PlayerPrefs::Open(file));
    // Unlike the planted rows above, this entry is well formed; the mismatch exists only once a
    // caller asks for a text.
    PlayerPrefs::SetInt("Coin", 5000);
    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::Open(file));
    EXPECT_EQ(PlayerPrefs::GetString("Coin", "0"), "0");
    // Read twice on purpose: the second read gives the default again but adds no warning.
    EXPECT_EQ(PlayerPrefs::GetString("Coin", "0"), "0");
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(
        "Prefs key Coin holds an integer entry where a text is expected; it reads as its "
        "default"));
    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::Open(file));
    // Failed text reads and a Close in between have not touched the stored integer.
    EXPECT_EQ(PlayerPrefs::GetInt("Coin"), 5000);
}

TEST_F(PlayerPrefsTest, SymlinkedStoreIsNotFollowedAndItsTargetIsLeftAsItIs) {
    const fs::path target = dir.Path() / "elsewhere.sqlite";
    // The target is a valid store made by the same code, so following the link would work; a
    // refusal can come only from its being a link.
    ASSERT_TRUE(PlayerPrefs::Open(target));
    PlayerPrefs::SetString("Coin", "1234.5");
    PlayerPrefs::Close();
    // Taken after Close, when the target has its final content.
    const std::string before = ReadBytes(target);
    fs::create_symlink(target, file);

    EXPECT_FALSE(PlayerPrefs::Open(file));
    EXPECT_EQ(PlayerPrefs::Status(), engine::PrefsStatus::NotSaved);
    EXPECT_TRUE(log.Contains("it is a symbolic link, which the game does not follow"));
    PlayerPrefs::SetString("Coin", "1");
    // Losing focus and closing are both tried as moments when something might be written through
    // the link.
    PlayerPrefs::OnFocusChanged(false);
    PlayerPrefs::Close();
    EXPECT_TRUE(log.Contains("its progress is lost"));
    // The link must also stay a link, not be replaced by a fresh file.
    EXPECT_TRUE(fs::is_symlink(file));
    EXPECT_EQ(ReadBytes(target), before);
    // A log beside the target would show that SQLite had opened it, even if the main file's bytes
    // had not changed.
    EXPECT_FALSE(fs::exists(target.string() + "-wal"));
}

// What was at the store's path before the game opened it.
struct UnusableFile {
    const char* name;
    // Runs twice in a test, the second time after the store has been removed, so it must build its
    // file from nothing.
    std::function<void(const fs::path&)> make;
    // Checks, when set, that the file kept aside still holds what was there.
    std::function<void(const fs::path&)> verifyAside = nullptr;
};

class UnusableStoreFile : public PlayerPrefsTest,
                          public testing::WithParamInterface<UnusableFile> {};

TEST_P(UnusableStoreFile, IsKeptAsideAndAFreshStoreStarts) {
    GetParam().make(file);
    // The folder case has no bytes to read; its empty string switches off the content comparisons
    // below.
    std::string before = fs::is_regular_file(file) ? ReadBytes(file) : "";
    const fs::path wal = file.string() + "-wal";
    // Must be read before Open, which moves the file and its log away.
    std::string walBefore = fs::exists(wal) ? ReadBytes(wal) : "";
    // Local time 2024-03-05 14:15:16, whatever the machine's time zone.
    const double local = 1709648116;
    engine::WallClock::Set(local);
    // The offset can depend on the date, so the clock is first put on that day and then shifted.
    // With an offset of 3600 seconds it ends at 13:15:16 UTC, which is 14:15:16 local time, the
    // time in the expected file name.
    engine::WallClock::Set(local - engine::WallClock::LocalUtcOffset());
    const fs::path aside = dir.Path() / "prefs.sqlite.corrupt-20240305-141516";

    ASSERT_TRUE(PlayerPrefs::Open(file));
    EXPECT_TRUE(log.Contains("kept aside as " + aside.string()));
    // At least one, because the number of errors may differ between the kinds of bad file.
    EXPECT_GE(log.Count(engine::LogLevel::Error), 1);
    ASSERT_TRUE(fs::exists(aside));
    if (!before.empty()) {
        EXPECT_EQ(ReadBytes(aside), before) << "the old file is never changed";
    }
    // A log kept under any other name would be cut off from its database, as SQLite looks for the
    // database's own name plus "-wal".
    if (!walBefore.empty()) {
        EXPECT_EQ(ReadBytes(aside.string() + "-wal"), walBefore);
    }
    // One of the cases has rows for k; nothing from a rejected file may leak into the fresh store.
    EXPECT_FALSE(PlayerPrefs::HasKey("k"));
    if (GetParam().verifyAside) GetParam().verifyAside(aside);

    PlayerPrefs::SetInt("k", 9);
    ASSERT_TRUE(PlayerPrefs::Commit());
    ASSERT_TRUE(Reopen());
    EXPECT_EQ(PlayerPrefs::GetInt("k"), 9);

    // A second bad file in the same second does not replace the first one kept aside.
    PlayerPrefs::UseMemory();
    // The connection has to be dropped first, so that the file is no longer in use when it is
    // removed.
    fs::remove(file);
    GetParam().make(file);
    ASSERT_TRUE(PlayerPrefs::Open(file));
    // The clock still gives the same second, so both files would want the same name; the later one
    // gets the suffix.
    EXPECT_TRUE(fs::exists(aside.string() + "-2"));
    if (!before.empty()) {
        EXPECT_EQ(ReadBytes(aside), before);
    }
}

// Another program's database whose last transaction still lives in its write-ahead log only.
void MakeForeignDatabaseWithLog(const fs::path& p) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(p.c_str(), &db), SQLITE_OK);
    // SQLite normally copies the log into the database and deletes it when the last connection
    // closes. This switch prevents that, leaving the inserted row in the log.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    ASSERT_EQ(sqlite3_exec(db,
                           "PRAGMA journal_mode=WAL; CREATE TABLE users(name TEXT); "
                           "INSERT INTO users VALUES ('ada');",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    ASSERT_TRUE(fs::exists(p.string() + "-wal"));
}

void ExpectForeignRowsKept(const fs::path& aside) {
    sqlite3* db = nullptr;
    // Opened read-only, because the check should not alter the file it inspects. The row can be
    // read only if the log was moved along with the database.
    ASSERT_EQ(sqlite3_open_v2(aside.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT name FROM users", -1, &stmt, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "ada");
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnusableStoreFile,
    testing::Values(
        UnusableFile{"Text",
                     [](const fs::path& p) { WriteBytes(p, "just some text, no database"); }},
        UnusableFile{"GarbageWithLog",
                     [](const fs::path& p) {
                         // Neither file is a database, but the log must still be kept beside the
                         // file it came with.
                         WriteBytes(p, std::string(8192, '\x5a'));
                         WriteBytes(p.string() + "-wal", std::string(4096, '\x11'));
                     }},
        UnusableFile{"ForeignSchemaWithLog", MakeForeignDatabaseWithLog, ExpectForeignRowsKept},
        UnusableFile{"NewerSchemaOfOurs",
                     [](const fs::path& p) {
                         // Carries user_version 2 where the next two cases carry 1.
                         RunSql(p,
                                "CREATE TABLE prefs(key TEXT, type INTEGER, value); "
                                "PRAGMA application_id=1196642374; PRAGMA user_version=2;");
                     }},
        UnusableFile{"OurTableWithoutItsKey",
                     [](const fs::path& p) {
                         // Without a primary key, k can stand in the table twice with the values 1
                         // and 2, and nothing says which one counts.
                         RunSql(p,
                                "CREATE TABLE prefs(key TEXT, type INTEGER NOT NULL, value); "
                                "INSERT INTO prefs VALUES ('k', 0, 1), ('k', 0, 2); "
                                "PRAGMA application_id=1196642374; PRAGMA user_version=1;");
                     }},
        UnusableFile{"OurTableWithoutNotNull",
                     [](const fs::path& p) {
                         // The id and the version match the case above and the key is present; the
                         // missing NOT NULL alone must be enough for a refusal.
                         RunSql(p,
                                "CREATE TABLE prefs(key TEXT PRIMARY KEY, type INTEGER, value); "
                                "PRAGMA application_id=1196642374; PRAGMA user_version=1;");
                     }},
        UnusableFile{"DamagedPages",
                     [](const fs::path& p) {
                         // 500 rows of 100 random bytes fill far more than two pages of 1024
                         // bytes, which leaves plenty to damage.
                         RunSql(p,
                                "PRAGMA page_size=1024; CREATE TABLE t(x); "
                                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n "
                                "WHERE i<500) INSERT INTO t SELECT randomblob(100) FROM n;");
                         std::string bytes = ReadBytes(p);
                         // Starting at 2048 spares the first two pages, so the header and the
                         // table list still read well and the damage lies deeper in the file.
                         for (size_t i = 2048; i < bytes.size(); i += 7) bytes[i] = '\xff';
                         WriteBytes(p, bytes);
                     }},
        UnusableFile{"Folder", [](const fs::path& p) { fs::create_directory(p); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerPrefsTest, StoreThatCannotBeCreatedRunsInMemoryWithAnError) {
    // The parent folder does not exist, and SQLite creates files but not folders.
    fs::path nowhere = dir.Path() / "missing" / "prefs.sqlite";
    EXPECT_FALSE(PlayerPrefs::Open(nowhere));
    EXPECT_FALSE(PlayerPrefs::IsPersistent());
    EXPECT_TRUE(log.Contains("progress is kept in memory only"));
    PlayerPrefs::SetInt("still", 1);
    // In memory a commit counts as successful, so game code need not treat this state as a failure
    // at every save.
    EXPECT_TRUE(PlayerPrefs::Commit());
    EXPECT_EQ(PlayerPrefs::GetInt("still"), 1);
    EXPECT_FALSE(fs::exists(nowhere));
}

}  // namespace
