/*
 * Checks the preference store from typed entries in memory up to SQLite files that cannot be used.
 * PlayerPrefs is static, so tests move it between states with Open, Commit, Close and UseMemory;
 * Reopen leaves out the commit to show what had really reached the disk. The parameterized suite
 * puts an unusable file at the store's path and expects it to be moved aside unchanged while a
 * fresh store takes its place. LogCapture lets the tests check what was reported.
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

using engine::PlayerPrefs;
namespace fs = std::filesystem;

namespace {

std::string ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
}

// Runs SQL on the file through a connection of its own, as another program would.
void RunSql(const fs::path& p, const char* sql) {
    sqlite3* db = nullptr;
    // A failed ASSERT here returns from this helper only; the calling test goes on with its
    // failure recorded.
    ASSERT_EQ(sqlite3_open(p.c_str(), &db), SQLITE_OK);
    char* err = nullptr;
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, &err);
    // The message is copied and the connection closed before the result is asserted, because a
    // failing ASSERT returns at once and would skip the clean-up.
    std::string message = err ? err : "";
    sqlite3_free(err);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << message;
}

class PlayerPrefsTest : public testing::Test {
protected:
    // Drops the connection without committing, as a killed process would, then opens again.
    bool Reopen() {
        PlayerPrefs::UseMemory();
        return PlayerPrefs::Open(file);
    }

    gs::test::ScopedTempDir dir;
    // Built from dir, so it must stay declared after it.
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
    PlayerPrefs::SetInt("min", std::numeric_limits<int32_t>::min());
    PlayerPrefs::SetInt("max", std::numeric_limits<int32_t>::max());
    PlayerPrefs::SetFloat("float", 0.1f);
    PlayerPrefs::SetFloat("nan", std::nanf(""));
    PlayerPrefs::SetFloat("inf", -std::numeric_limits<float>::infinity());
    PlayerPrefs::SetString("empty", "");
    PlayerPrefs::SetString("工厂", "金币 ✓");
    PlayerPrefs::SetInt("deleted", 1);
    ASSERT_TRUE(PlayerPrefs::Commit());
    EXPECT_FALSE(PlayerPrefs::HasPendingChanges());
    // These three changes come after the commit, one of each kind: a delete, an overwrite and a
    // new key. Reopening must undo all of them.
    PlayerPrefs::DeleteKey("deleted");
    PlayerPrefs::SetInt("max", 1);
    PlayerPrefs::SetInt("uncommitted", 1);

    ASSERT_TRUE(Reopen());
    EXPECT_EQ(PlayerPrefs::GetInt("min"), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(PlayerPrefs::GetInt("max"), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(PlayerPrefs::GetFloat("float"), 0.1f);
    // NaN is not equal even to itself, so EXPECT_EQ could not check it.
    EXPECT_TRUE(std::isnan(PlayerPrefs::GetFloat("nan")));
    EXPECT_EQ(PlayerPrefs::GetFloat("inf"), -std::numeric_limits<float>::infinity());
    EXPECT_TRUE(PlayerPrefs::HasKey("empty"));
    // The default "d" tells a stored empty string from a missing entry.
    EXPECT_EQ(PlayerPrefs::GetString("empty", "d"), "");
    EXPECT_EQ(PlayerPrefs::GetString("工厂"), "金币 ✓");
    EXPECT_TRUE(PlayerPrefs::HasKey("deleted"));
    EXPECT_FALSE(PlayerPrefs::HasKey("uncommitted"));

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
    PlayerPrefs::SetInt("after", 2);
    ASSERT_TRUE(Reopen());
    EXPECT_TRUE(PlayerPrefs::HasKey("a")) << "nothing changes on disk before the commit";
    EXPECT_FALSE(PlayerPrefs::HasKey("after"));

    // Reopen discarded the first round, so the same changes are made again, this time with a
    // commit.
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetInt("after", 2);
    ASSERT_TRUE(PlayerPrefs::Commit());
    ASSERT_TRUE(Reopen());
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    EXPECT_EQ(PlayerPrefs::GetInt("after"), 2);
}

TEST_F(PlayerPrefsTest, FailedCommitIsLoggedOnceAndKeepsTheChangesForTheNextTry) {
    ASSERT_TRUE(PlayerPrefs::Open(file));
    PlayerPrefs::SetInt("kept", 1);
    ASSERT_TRUE(PlayerPrefs::Commit());

    // Another program holds the write lock.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes SQLite's write lock at once, without waiting for a first write, so the
    // commits below cannot get it.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    PlayerPrefs::SetInt("kept", 2);
    // The order of the pending changes matters: the wipe must cancel the earlier set of "kept" but
    // not the later one of "new". The end of the test checks that the retry still respects this.
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetInt("new", 3);
    EXPECT_FALSE(PlayerPrefs::Commit());
    EXPECT_FALSE(PlayerPrefs::Commit());
    EXPECT_TRUE(PlayerPrefs::HasPendingChanges());
    // Two commits failed but only the first is logged as an error; the number of failures appears
    // in the message once a commit succeeds.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("they are kept for the next commit"));

    // Ending the empty transaction releases the lock.
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_TRUE(PlayerPrefs::Commit());
    EXPECT_TRUE(log.Contains("commit succeeded after 2 failed attempts"));
    ASSERT_TRUE(Reopen());
    EXPECT_FALSE(PlayerPrefs::HasKey("kept"));
    EXPECT_EQ(PlayerPrefs::GetInt("new"), 3);
}

// What was at the store's path before the game opened it.
struct UnusableFile {
    const char* name;
    std::function<void(const fs::path&)> make;
    // Checks, when set, that the file kept aside still holds what was there.
    std::function<void(const fs::path&)> verifyAside = nullptr;
};

class UnusableStoreFile : public PlayerPrefsTest,
                          public testing::WithParamInterface<UnusableFile> {};

TEST_P(UnusableStoreFile, IsKeptAsideAndAFreshStoreStarts) {
    GetParam().make(file);
    // Stays empty for the folder case, which has no bytes to read, and that skips the byte
    // comparisons below.
    std::string before = fs::is_regular_file(file) ? ReadBytes(file) : "";
    const fs::path wal = file.string() + "-wal";
    std::string walBefore = fs::exists(wal) ? ReadBytes(wal) : "";
    // Local time 2024-03-05 14:15:16, whatever the machine's time zone.
    const double local = 1709648116;
    // The clock is first put near the target so that the offset is read around that date. With an
    // offset of +3600 seconds the second Set gives 1709644516, which is 13:15:16 UTC and 14:15:16
    // local.
    engine::WallClock::Set(local);
    engine::WallClock::Set(local - engine::WallClock::LocalUtcOffset());
    const fs::path aside = dir.Path() / "prefs.sqlite.corrupt-20240305-141516";

    ASSERT_TRUE(PlayerPrefs::Open(file));
    EXPECT_TRUE(log.Contains("kept aside as " + aside.string()));
    EXPECT_GE(log.Count(engine::LogLevel::Error), 1);
    ASSERT_TRUE(fs::exists(aside));
    if (!before.empty()) {
        EXPECT_EQ(ReadBytes(aside), before) << "the old file is never changed";
    }
    if (!walBefore.empty()) {
        // SQLite finds a log by the database name plus "-wal", so the log has to move along under
        // the matching new name or its transactions would be cut off from the file.
        EXPECT_EQ(ReadBytes(aside.string() + "-wal"), walBefore);
    }
    EXPECT_FALSE(PlayerPrefs::HasKey("k"));
    // Runs after the byte comparisons because it opens the kept copy through SQLite, which may
    // create files beside it.
    if (GetParam().verifyAside) GetParam().verifyAside(aside);

    PlayerPrefs::SetInt("k", 9);
    ASSERT_TRUE(PlayerPrefs::Commit());
    ASSERT_TRUE(Reopen());
    EXPECT_EQ(PlayerPrefs::GetInt("k"), 9);

    // A second bad file in the same second does not replace the first one kept aside.
    PlayerPrefs::UseMemory();
    // The store let go of the file in the line above, so it can be removed and replaced by a
    // second bad one.
    fs::remove(file);
    GetParam().make(file);
    ASSERT_TRUE(PlayerPrefs::Open(file));
    EXPECT_TRUE(fs::exists(aside.string() + "-2"));
    if (!before.empty()) {
        EXPECT_EQ(ReadBytes(aside), before);
    }
}

// Another program's database whose last transaction still lives in its write-ahead log only.
void MakeForeignDatabaseWithLog(const fs::path& p) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(p.c_str(), &db), SQLITE_OK);
    // Closing the last connection normally folds the log into the database and deletes it.
    // Switching that off leaves the inserted row in the log.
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
    ASSERT_EQ(sqlite3_open_v2(aside.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    // The row can only be found if the database and its log were kept together, so this checks
    // more than the bytes do.
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT name FROM users", -1, &stmt, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    // The text belongs to the statement and is gone once it is finalized, so it is compared first.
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
                         WriteBytes(p, std::string(8192, '\x5a'));
                         WriteBytes(p.string() + "-wal", std::string(4096, '\x11'));
                     }},
        UnusableFile{"ForeignSchemaWithLog", MakeForeignDatabaseWithLog, ExpectForeignRowsKept},
        UnusableFile{"NewerSchemaOfOurs",
                     [](const fs::path& p) {
                         // This is a well-formed database with a prefs table, yet it must still be
                         // set aside: being readable by SQLite is not enough to be accepted as the
                         // store.
                         RunSql(p,
                                "CREATE TABLE prefs(key TEXT, type INTEGER, value); "
                                "PRAGMA application_id=1196642374; PRAGMA user_version=2;");
                     }},
        UnusableFile{"DamagedPages",
                     [](const fs::path& p) {
                         // 500 rows of 100 random bytes take about 50 KB, so with pages of 1024
                         // bytes there are dozens of pages to damage.
                         RunSql(p,
                                "PRAGMA page_size=1024; CREATE TABLE t(x); "
                                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n "
                                "WHERE i<500) INSERT INTO t SELECT randomblob(100) FROM n;");
                         std::string bytes = ReadBytes(p);
                         // The first two pages, bytes 0 to 2047, stay intact and with them the
                         // header and the schema. The file still looks like a database at its
                         // start; the damage, every seventh byte, begins on the third page.
                         for (size_t i = 2048; i < bytes.size(); i += 7) bytes[i] = '\xff';
                         WriteBytes(p, bytes);
                     }},
        UnusableFile{"Folder", [](const fs::path& p) { fs::create_directory(p); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerPrefsTest, StoreThatCannotBeCreatedRunsInMemoryWithAnError) {
    // The parent folder does not exist, and Open is expected not to create it.
    fs::path nowhere = dir.Path() / "missing" / "prefs.sqlite";
    EXPECT_FALSE(PlayerPrefs::Open(nowhere));
    EXPECT_FALSE(PlayerPrefs::IsPersistent());
    EXPECT_TRUE(log.Contains("progress is kept in memory only"));
    PlayerPrefs::SetInt("still", 1);
    // In memory mode a commit succeeds although nothing reaches a disk, so IsPersistent, not this
    // result, tells whether progress is saved.
    EXPECT_TRUE(PlayerPrefs::Commit());
    EXPECT_EQ(PlayerPrefs::GetInt("still"), 1);
    EXPECT_FALSE(fs::exists(nowhere));
}

}  // namespace
