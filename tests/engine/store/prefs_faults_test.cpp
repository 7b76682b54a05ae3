// The store under a failing file system: a save that is sound must never be taken for a bad one,
// and progress that cannot be written must be reported, kept in memory and written later.
#include "engine/core/Log.h"
#include "engine/store/PlayerPrefs.h"
#include "support/FaultyVfs.h"
#include "support/ScopedTempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

using engine::PlayerPrefs;
using engine::PrefsStatus;
using Fault = gs::test::FaultyVfs::Fault;
namespace fs = std::filesystem;

namespace {

// Binary mode keeps the bytes as they are on disk, so two reads can be compared to prove a file
// untouched. A file that cannot be opened gives an empty string rather than an error.
std::string ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The error_code overload does not throw, so a missing log counts as 0 bytes. That case is real: a
// clean close removes the log, as MakeSave asserts.
uintmax_t SizeOr0(const fs::path& p) {
    std::error_code ec;
    uintmax_t size = fs::file_size(p, ec);
    return ec ? 0 : size;
}

// Holds what the fault tests share: a temporary folder, the store's two files in it, the faulty
// file system, a log capture and the list of reported statuses.
class PrefsFaultsTest : public testing::Test {
protected:
    // Listening starts before a test first opens the store, so `statuses` also holds what that
    // first open reports.
    void SetUp() override {
        mStatusListener = PlayerPrefs::StatusChanged().Add(
            [this](PrefsStatus status) { statuses.push_back(status); });
    }
    // The order matters: the fault goes first so that leaving the file does not run into it, and
    // the listener goes last because its callback writes into this fixture, which is about to be
    // destroyed.
    void TearDown() override {
        vfs.Set(Fault::None);
        PlayerPrefs::UseMemory();
        mStatusListener.Reset();
    }

    // A save with some progress, closed cleanly as the game leaves it.
    void MakeSave() {
        ASSERT_TRUE(PlayerPrefs::Open(file));
        PlayerPrefs::SetString("Coin", "1234.5");
        PlayerPrefs::SetInt("Fac_LV_1", 3);
        PlayerPrefs::Close();
        // With no log left beside it, the main file alone holds the whole save, so tests may
        // compare just that file's bytes to show that nothing was touched.
        ASSERT_FALSE(fs::exists(wal));
    }

    // A store that judged its file damaged would leave a copy with ".corrupt-" in its name. A
    // failing disk is no proof of damage, so these tests expect no such name.
    bool NothingSetAside() const {
        for (const auto& e : fs::directory_iterator(dir.Path()))
            if (e.path().filename().string().find(".corrupt-") != std::string::npos) return false;
        return true;
    }

    // Members are initialised in the order they are declared, so `dir` must stay above `file`, and
    // `file` above `wal`, because each is built from the one before.
    gs::test::ScopedTempDir dir;
    fs::path file = dir.Path() / PlayerPrefs::kFileName;
    fs::path wal = file.string() + "-wal";
    gs::test::FaultyVfs vfs;
    engine::LogCapture log;
    std::vector<PrefsStatus> statuses;

private:
    engine::Subscription mStatusListener;
};

// One fault present at open. The flag picks which of the two endings of the test applies.
struct OpenFault {
    const char* name;
    Fault fault;
    // Whether the session still starts from the saved progress.
    bool progressLoaded;
};

class StoreOpenFault : public PrefsFaultsTest, public testing::WithParamInterface<OpenFault> {};

TEST_P(StoreOpenFault, LeavesTheSaveUntouchedRunsInMemoryAndWritesOnceTheFileCanBeUsed) {
    MakeSave();
    const std::string before = ReadBytes(file);
    // Drops what MakeSave caused, so that `back()` below can only be a status reported by the
    // faulty open.
    statuses.clear();

    vfs.Set(GetParam().fault);
    EXPECT_FALSE(PlayerPrefs::Open(file));
    EXPECT_EQ(PlayerPrefs::Status(), PrefsStatus::NotSaved);
    EXPECT_EQ(statuses.back(), PrefsStatus::NotSaved);
    EXPECT_FALSE(PlayerPrefs::StatusReason().empty());
    EXPECT_TRUE(log.Contains("progress is kept in memory only"));
    EXPECT_TRUE(NothingSetAside());
    EXPECT_EQ(ReadBytes(file), before);
    // A full disk or a read-only file can still be read, so "1234.5" is there. With the other two
    // faults the open yields no data and the key reads as an empty string.
    EXPECT_EQ(PlayerPrefs::GetString("Coin"), GetParam().progressLoaded ? "1234.5" : "");

    // The session plays on; a focus change while the fault lasts changes nothing.
    PlayerPrefs::SetString("Coin", "2000");
    // Commit succeeds here because the session already runs in memory, so true does not mean the
    // progress is on disk; Status() tells that. Compare
    // FailingCommitsReportNotSavedUntilOneSucceeds, where the file was open first and Commit
    // returns false.
    EXPECT_TRUE(PlayerPrefs::Commit());
    PlayerPrefs::OnFocusChanged(false);
    EXPECT_EQ(PlayerPrefs::Status(), PrefsStatus::NotSaved);
    EXPECT_EQ(ReadBytes(file), before);

    vfs.Set(Fault::None);
    // A focus change is the moment at which the store tries its file again; clearing the fault
    // alone does not change the status.
    PlayerPrefs::OnFocusChanged(true);
    if (GetParam().progressLoaded) {
        // The session started from the file, so its progress replaces the file's.
        EXPECT_EQ(PlayerPrefs::Status(), PrefsStatus::Saved);
        EXPECT_EQ(statuses.back(), PrefsStatus::Saved);
        // Written after the recovery and followed by a close and a reopen, this key shows that the
        // store has gone back to using the file and did not just copy its memory out once.
        PlayerPrefs::SetInt("later", 1);
        PlayerPrefs::Close();
        ASSERT_TRUE(PlayerPrefs::Open(file));
        EXPECT_EQ(PlayerPrefs::GetString("Coin"), "2000");
        EXPECT_EQ(PlayerPrefs::GetInt("Fac_LV_1"), 3);
        EXPECT_EQ(PlayerPrefs::GetInt("later"), 1);
    } else {
        // A session that never saw the file's progress must not write over it.
        EXPECT_EQ(PlayerPrefs::Status(), PrefsStatus::NotSaved);
        EXPECT_TRUE(log.Contains("holds progress this session did not start from"));
        PlayerPrefs::Close();
        ASSERT_TRUE(PlayerPrefs::Open(file));
        // The "2000" of this session is given up in favour of the older "1234.5": the session
        // could not know what it would have overwritten.
        EXPECT_EQ(PlayerPrefs::GetString("Coin"), "1234.5");
    }
    EXPECT_TRUE(NothingSetAside());
}

INSTANTIATE_TEST_SUITE_P(Cases, StoreOpenFault,
                         testing::Values(OpenFault{"DiskFull", Fault::DiskFull, true},
                                         OpenFault{"ReadOnlyFile", Fault::ReadOnlyFile, true},
                                         OpenFault{"IoErrorAtOpen", Fault::IoErrorAtOpen, false},
                                         OpenFault{"NoDescriptors", Fault::NoDescriptors, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrefsFaultsTest, ReadOnlyFolderWithALogOpensTheSaveWithTheProgressInItsLog) {
    // The last commits still in the log beside the file, as a killed game leaves them: the
    // files are copied while the store is open.
    const fs::path folder = dir.Path() / "ro";
    fs::create_directory(folder);
    const fs::path save = folder / PlayerPrefs::kFileName;
    const fs::path saveLog = save.string() + "-wal";
    ASSERT_TRUE(PlayerPrefs::Open(file));
    PlayerPrefs::SetInt("Fac_LV_1", 3);
    ASSERT_TRUE(PlayerPrefs::Commit());
    PlayerPrefs::SetString("Coin", "1234.5");
    ASSERT_TRUE(PlayerPrefs::Commit());
    // Nothing is written between the two copies, so the file and its log belong to the same state.
    // Closing the store first would fold the log away and leave nothing to test.
    fs::copy_file(file, save);
    fs::copy_file(wal, saveLog);
    PlayerPrefs::UseMemory();
    // Guards the premise: with an empty log the values below could have come from the main file
    // alone.
    ASSERT_GT(SizeOr0(saveLog), 0u);
    const std::string before = ReadBytes(save), logBefore = ReadBytes(saveLog);

    // The scope names the copy's folder, since the fault is about that folder and not about the
    // first save beside it.
    vfs.SetScope(folder.string());
    vfs.Set(Fault::ReadOnlyFolder);
    EXPECT_FALSE(PlayerPrefs::Open(save));
    EXPECT_EQ(PlayerPrefs::Status(), PrefsStatus::NotSaved);
    EXPECT_TRUE(log.Contains("its progress is loaded"));
    EXPECT_EQ(PlayerPrefs::GetString("Coin"), "1234.5");
    EXPECT_EQ(PlayerPrefs::GetInt("Fac_LV_1"), 3);
    EXPECT_EQ(ReadBytes(save), before);
    // The log was read but neither folded into the file nor emptied, so a later open still finds
    // all of the progress.
    EXPECT_EQ(ReadBytes(saveLog), logBefore);
    EXPECT_TRUE(NothingSetAside());

    // Once the folder can be written, the session goes on from where the log left it.
    PlayerPrefs::SetInt("later", 1);
    vfs.Set(Fault::None);
    PlayerPrefs::OnFocusChanged(true);
    EXPECT_EQ(PlayerPrefs::Status(), PrefsStatus::Saved);
    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::Open(save));
    EXPECT_EQ(PlayerPrefs::GetString("Coin"), "1234.5");
    EXPECT_EQ(PlayerPrefs::GetInt("later"), 1);
}

TEST_F(PrefsFaultsTest, SaveThatCannotBeCreatedYetIsCreatedWhenItCanBe) {
    vfs.Set(Fault::DiskFull);
    EXPECT_FALSE(PlayerPrefs::Open(file));
    EXPECT_EQ(PlayerPrefs::Status(), PrefsStatus::NotSaved);
    PlayerPrefs::SetInt("k", 5);
    vfs.Set(Fault::None);
    // Here the retry comes from losing focus, in the test above from gaining it; both directions
    // lead back to the file.
    PlayerPrefs::OnFocusChanged(false);
    EXPECT_EQ(PlayerPrefs::Status(), PrefsStatus::Saved);
    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::Open(file));
    EXPECT_EQ(PlayerPrefs::GetInt("k"), 5);
}

TEST_F(PrefsFaultsTest, SessionThatNeverReachesItsFileReportsItsProgressLostAtQuit) {
    MakeSave();
    vfs.Set(Fault::DiskFull);
    EXPECT_FALSE(PlayerPrefs::Open(file));
    PlayerPrefs::SetString("Coin", "9");
    // Closing with the fault still present is the last chance to write. The "9" is dropped with a
    // log line, and the reopened file still holds "1234.5".
    PlayerPrefs::Close();
    EXPECT_TRUE(log.Contains("its progress is lost"));
    vfs.Set(Fault::None);
    ASSERT_TRUE(PlayerPrefs::Open(file));
    EXPECT_EQ(PlayerPrefs::GetString("Coin"), "1234.5");
}

TEST_F(PrefsFaultsTest, FailingCommitsReportNotSavedUntilOneSucceeds) {
    for (Fault fault : {Fault::IoErrorAtCommit, Fault::DiskFull}) {
        SCOPED_TRACE(static_cast<int>(fault));
        ASSERT_TRUE(PlayerPrefs::Open(file));
        statuses.clear();
        vfs.Set(fault);
        PlayerPrefs::SetString("Coin", "77");
        EXPECT_FALSE(PlayerPrefs::Commit());
        EXPECT_FALSE(PlayerPrefs::Commit());
        EXPECT_EQ(PlayerPrefs::Status(), PrefsStatus::NotSaved);
        // Two commits failed but one status arrived: listeners hear changes of status, not each
        // failure.
        EXPECT_EQ(statuses, std::vector<PrefsStatus>{PrefsStatus::NotSaved});

        vfs.Set(Fault::None);
        // Nothing is set again before this commit, so its success shows that the values of the
        // failed commits were still pending.
        EXPECT_TRUE(PlayerPrefs::Commit());
        EXPECT_EQ(PlayerPrefs::Status(), PrefsStatus::Saved);
        // Leaving without Close gives the store no clean ending, so the next open depends on what
        // the commit itself put on disk.
        PlayerPrefs::UseMemory();  // as if killed
        ASSERT_TRUE(PlayerPrefs::Open(file));
        EXPECT_EQ(PlayerPrefs::GetString("Coin"), "77");
        EXPECT_TRUE(NothingSetAside());
    }
}

TEST_F(PrefsFaultsTest, FailedCheckpointLosesNothing) {
    ASSERT_TRUE(PlayerPrefs::Open(file));
    PlayerPrefs::SetString("Coin", "5");
    ASSERT_TRUE(PlayerPrefs::Commit());
    vfs.Set(Fault::IoErrorAtCheckpoint);
    PlayerPrefs::SetString("Coin", "6");
    EXPECT_TRUE(PlayerPrefs::Commit()) << "commits only append to the log";
    EXPECT_FALSE(PlayerPrefs::Checkpoint());
    EXPECT_TRUE(log.Contains("the log could not be folded into the file"));
    // A failed fold is no loss of progress, as the committed "6" is still in the log; the status
    // therefore stays Saved although Checkpoint returned false.
    EXPECT_EQ(PlayerPrefs::Status(), PrefsStatus::Saved);

    PlayerPrefs::UseMemory();  // as if killed with the fault still there
    vfs.Set(Fault::None);
    ASSERT_TRUE(PlayerPrefs::Open(file));
    EXPECT_EQ(PlayerPrefs::GetString("Coin"), "6");
}

TEST_F(PrefsFaultsTest, LogStaysSmallDuringABurstAndIsEmptiedAtFocusLoss) {
    ASSERT_TRUE(PlayerPrefs::Open(file));
    // About 8 KB of progress, rewritten in 600 back-to-back frames.
    for (int i = 0; i < 100; ++i) PlayerPrefs::SetString("key_" + std::to_string(i), "0000000000");
    ASSERT_TRUE(PlayerPrefs::Commit());
    uintmax_t largest = 0;
    for (int frame = 0; frame < 600; ++frame) {
        PlayerPrefs::SetString("Coin", std::to_string(frame));
        PlayerPrefs::SetInt("key_" + std::to_string(frame % 100), frame);
        ASSERT_TRUE(PlayerPrefs::Commit());
        // Measured after each commit, because the bound is on the peak and the log may shrink
        // again between frames.
        largest = std::max(largest, SizeOr0(wal));
    }
    // The bound works out as 264 * 4120 + 32 = 1,087,712 bytes, where 264 is the 256 pages plus 8
    // for the crossing commit. The size of the data file serves just the failure message.
    const uintmax_t data = SizeOr0(file);
    // At most 256 pages of 4 KB (and the commit that crossed them) for 8 KB of data.
    EXPECT_LE(largest, 264 * (4096 + 24) + 32) << "data file " << data << " bytes";

    PlayerPrefs::OnFocusChanged(false);
    EXPECT_EQ(SizeOr0(wal), 0u);
    PlayerPrefs::UseMemory();
    ASSERT_TRUE(PlayerPrefs::Open(file));
    EXPECT_EQ(PlayerPrefs::GetString("Coin"), "599");
    // The last frame is 599, and 599 % 100 = 99, so key_99 ends as the integer 599 although it
    // began as a string.
    EXPECT_EQ(PlayerPrefs::GetInt("key_99"), 599);
}

}  // namespace
