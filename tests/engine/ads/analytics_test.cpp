/*
 * Checks that tracked events go both to a file, as one JSON object per line, and to the log. The
 * analytics object is global, so a test opens it on a file of its own, tracks some events and
 * reads the file back. Most of the cases concern a file that cannot be written: the trouble is
 * reported once, later events still reach the log, and writing picks up again when it can.
 */
#include "engine/ads/Analytics.h"
#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "support/FullVolume.h"
#include "support/ScopedTempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <vector>

namespace {

using engine::Analytics;

std::vector<nlohmann::json> ReadLines(const std::filesystem::path& file) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(file);
    // A line that is not whole JSON makes parse throw, which fails the test, so partial lines
    // cannot pass unnoticed.
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

TEST(Analytics, EachEventIsOneJsonLineWithNameParametersAndWallClockTime) {
    gs::test::ScopedTempDir dir;
    const auto file = dir.Path() / Analytics::kFileName;
    // A half is exact in binary, so the time can be compared as a double after its trip through
    // text.
    engine::WallClock::Set(1800000000.5);
    engine::LogCapture log;
    Analytics::Open(file);
    Analytics::Track("design", "FactoryUnlock:0001");
    Analytics::Track("social", "ad_Reward_Count_1", {{"count", 1}});
    Analytics::Close();
    Analytics::Open(file);  // a later run appends
    Analytics::Track("design", "production:1:2");

    // Read while the file is still open, so the third event must have reached it without a Close.
    auto lines = ReadLines(file);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["name"], "FactoryUnlock:0001");
    EXPECT_EQ(lines[0]["service"], "design");
    // An event tracked without parameters still carries an empty object, not null.
    EXPECT_EQ(lines[0]["parameters"], nlohmann::json::object());
    EXPECT_DOUBLE_EQ(lines[0]["time"].get<double>(), 1800000000.5);
    EXPECT_EQ(lines[1]["parameters"]["count"], 1);
    EXPECT_EQ(lines[2]["name"], "production:1:2");
    EXPECT_TRUE(log.Contains("[analytics] design event FactoryUnlock:0001"));
    EXPECT_TRUE(log.Contains("[analytics] social event ad_Reward_Count_1 {\"count\":1}"));
}

TEST(Analytics, AFileThatCannotBeWrittenIsReportedOnceAndTheEventsStillReachTheLog) {
    gs::test::ScopedTempDir dir;
    const auto notAFolder = dir.Path() / "plain-file";
    // A plain file stands where the path needs a folder, so opening anything beneath it fails.
    std::ofstream(notAFolder) << "x";
    struct Case {
        const char* what;
        std::filesystem::path file;
    };
    // On Linux /dev/full opens normally and fails writes with "no space left", which reaches the
    // write error and not the open error.
    const Case cases[] = {
        {"cannot be opened", notAFolder / Analytics::kFileName},
        {"opens but every write fails", "/dev/full"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::LogCapture log;
        Analytics::Open(c.file);
        for (int i = 0; i < 3; ++i) Analytics::Track("design", "event_" + std::to_string(i));
        // Three events fail, yet the error is logged for the first failure alone.
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains("Analytics: cannot"));
        EXPECT_TRUE(log.Contains("[analytics] design event event_2"));
        Analytics::Close();
    }
}

TEST(Analytics, WritingResumesWhenTheFileCanBeWrittenAgain) {
    gs::test::ScopedTempDir dir;
    const auto folder = dir.Path() / "later";
    const auto file = folder / Analytics::kFileName;
    engine::LogCapture log;
    Analytics::Open(file);
    // The folder does not exist yet, so this event goes to the log and is not kept back for the
    // file.
    Analytics::Track("design", "lost");
    std::filesystem::create_directory(folder);
    // Tracking tries the file again by itself; no second Open is needed.
    Analytics::Track("design", "kept");
    EXPECT_TRUE(log.Contains("writing to"));
    auto lines = ReadLines(file);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["name"], "kept");
}

TEST(Analytics, AVolumeThatFillsUpKeepsEveryWholeLineWrittenBefore) {
    gs::test::ScopedTempDir dir;
    const auto file = dir.Path() / Analytics::kFileName;
    engine::LogCapture log;
    Analytics::Open(file);
    Analytics::Track("design", "before");
    const auto firstLine = std::filesystem::file_size(file);
    {
        // Room for half a line more: the event that does not fit leaves nothing of itself.
        gs::test::FullVolume volume(firstLine / 2);
        Analytics::Track("design", "cut");
        Analytics::Track("design", "lost");
        // Whatever part of "cut" was written must be gone again, or the next event would continue
        // a broken line.
        EXPECT_EQ(std::filesystem::file_size(file), firstLine);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains("No space left on device"));
        // With 1 MiB of room the next event fits.
        volume.SetRoom(1 << 20);
        Analytics::Track("design", "after");
    }
    Analytics::Close();
    auto lines = ReadLines(file);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["name"], "before");
    EXPECT_EQ(lines[1]["name"], "after");
    EXPECT_TRUE(log.Contains("[analytics] design event lost"));
}

}  // namespace
