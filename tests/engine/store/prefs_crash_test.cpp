// A writer process is killed with SIGKILL at random moments, again and again, on the same store;
// after each kill the store must open as a sound database holding exactly one completed frame,
// never older than the last frame the writer reported committed.
#include "engine/core/Log.h"
#include "engine/core/NumberFormat.h"
#include "engine/store/PlayerPrefs.h"
#include "support/ScopedTempDir.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>
#include <string>

using engine::NumberFormat;
using engine::PlayerPrefs;
namespace fs = std::filesystem;

namespace {

constexpr int kKeys = 40;

// Frame numbers the writer reports, one per line.
class ReportReader {
public:
    explicit ReportReader(int fd) : mFd(fd) {}
    /// The next reported frame, or -1 at the end of the stream.
    int Next() {
        while (true) {
            size_t nl = mBuffer.find('\n');
            if (nl != std::string::npos) {
                int32_t frame = -1;
                NumberFormat::TryParseInt32(std::string_view(mBuffer).substr(0, nl), frame);
                mBuffer.erase(0, nl + 1);
                return frame;
            }
            char chunk[256];
            ssize_t n = read(mFd, chunk, sizeof chunk);
            if (n <= 0) return -1;
            mBuffer.append(chunk, static_cast<size_t>(n));
        }
    }

private:
    int mFd;
    std::string mBuffer;
};

std::string IntegrityCheck(const fs::path& file) {
    sqlite3* db = nullptr;
    std::string result;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr) == SQLITE_OK) {
            while (sqlite3_step(stmt) == SQLITE_ROW)
                result += reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        }
        sqlite3_finalize(stmt);
    }
    if (result.empty()) result = sqlite3_errmsg(db);
    sqlite3_close(db);
    return result;
}

// Every key must hold the same frame: the one the store says it is at.
void ExpectOneWholeFrame(int32_t frame) {
    for (int k = 0; k < kKeys; ++k) {
        ASSERT_EQ(PlayerPrefs::GetInt("int_" + NumberFormat::Integer(k), -1), frame) << "key " << k;
    }
    EXPECT_EQ(PlayerPrefs::GetFloat("float", -1), static_cast<float>(frame));
    EXPECT_EQ(PlayerPrefs::GetString("text"), NumberFormat::Integer(frame));
    EXPECT_EQ(PlayerPrefs::HasKey("even"), frame % 2 == 0);
    if (frame % 2 == 0) {
        EXPECT_EQ(PlayerPrefs::GetInt("even"), frame);
    }
}

TEST(PrefsCrashSafety, KilledWriterAlwaysLeavesItsLastCompletedFrame) {
    gs::test::ScopedTempDir dir;
    const fs::path file = dir.Path() / PlayerPrefs::kFileName;
    std::mt19937 rng(20240305);
    int lastReported = 0;

    for (int kill = 0; kill < 24; ++kill) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            dup2(fds[1], STDOUT_FILENO);
            close(fds[0]);
            close(fds[1]);
            std::string keys = NumberFormat::Integer(kKeys);
            execl(GS_PREFS_CRASH_WRITER, GS_PREFS_CRASH_WRITER, file.c_str(), keys.c_str(),
                  nullptr);
            _exit(127);
        }
        close(fds[1]);
        ReportReader reports(fds[0]);

        // Kill somewhere after a random number of frames, at a random point inside a frame.
        int target = lastReported + std::uniform_int_distribution<int>(1, 25)(rng);
        int frame = 0;
        while (frame >= 0 && frame < target) {
            frame = reports.Next();
            if (frame > 0) lastReported = frame;
        }
        usleep(std::uniform_int_distribution<useconds_t>(0, 1500)(rng));
        ::kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        for (int more; (more = reports.Next()) > 0;) lastReported = more;
        close(fds[0]);
        ASSERT_GE(frame, target) << "the writer stopped on its own, status " << status;
        ASSERT_TRUE(WIFSIGNALED(status));

        ASSERT_EQ(IntegrityCheck(file), "ok") << "after kill " << kill;
        engine::LogCapture log;
        ASSERT_TRUE(PlayerPrefs::Open(file));
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
        int32_t stored = PlayerPrefs::GetInt("frame", -1);
        // The kill may land after a commit and before its report, never before a report.
        EXPECT_GE(stored, lastReported) << "after kill " << kill;
        EXPECT_LE(stored, lastReported + 1) << "after kill " << kill;
        ExpectOneWholeFrame(stored);
        PlayerPrefs::UseMemory();
        lastReported = stored;
    }
    for (const auto& entry : fs::directory_iterator(dir.Path()))
        EXPECT_EQ(entry.path().string().find(".corrupt-"), std::string::npos) << entry.path();
}

}  // namespace
