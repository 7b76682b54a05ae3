/*
 * Runs the log against real files in a temporary folder: opening and refusing paths, moving a full
 * file aside, surviving a full volume, folding repeats and filtering by level. The tests open a
 * file, log through the global functions, flush, and then read the file back as plain text. Open
 * files and the level are shared by the whole process, so each test has to leave them as the next
 * one expects.
 */
#include "engine/core/Log.h"
#include "support/FullVolume.h"
#include "support/ScopedTempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteFile(const fs::path& p, const std::string& text) {
    // The temporary stream closes at the end of this statement, so the text can be read back
    // straight away.
    std::ofstream(p, std::ios::binary) << text;
}

class LogFileTest : public testing::Test {
protected:
    // Runs before the fixture's members are destroyed, so the log files are closed while dir still
    // exists.
    void TearDown() override { engine::log::CloseFiles(); }
    gs::test::ScopedTempDir dir;
};

TEST_F(LogFileTest, AppendsToAnExistingFileAndCreatesOneInAnExistingFolder) {
    const fs::path kept = dir.Path() / "kept.log";
    WriteFile(kept, "earlier run\n");
    ASSERT_TRUE(engine::log::OpenFile(kept.string()));
    // A second file opens beside the first, and the one line logged below must reach both.
    ASSERT_TRUE(engine::log::OpenFile((dir.Path() / "new.log").string()));
    engine::LogInfo("this run");
    engine::log::Flush();
    const std::string text = Read(kept);
    // rfind with position 0 can only match at the start, which makes it a test for a prefix.
    EXPECT_EQ(text.rfind("earlier run\n", 0), 0u) << "nothing from before is lost";
    EXPECT_NE(text.find("[info] this run"), std::string::npos);
    EXPECT_NE(Read(dir.Path() / "new.log").find("this run"), std::string::npos);
}

// Anything but a regular file, or a file in a folder that does not exist, is refused and left
// exactly as it was.
TEST_F(LogFileTest, RefusesLinksSpecialFilesAndMissingFolders) {
    const fs::path target = dir.Path() / "precious.txt";
    WriteFile(target, "keep me");
    fs::create_symlink(target, dir.Path() / "link.log");
    fs::create_symlink(dir.Path() / "nowhere", dir.Path() / "dangling.log");
    fs::create_directory(dir.Path() / "folder.log");
    // Opening a pipe for writing normally waits for a reader, so a path that is opened before its
    // kind is checked could hang here.
    ASSERT_EQ(::mkfifo((dir.Path() / "pipe.log").c_str(), 0600), 0);
    struct Case {
        fs::path path;
        const char* reason;
    } cases[] = {
        {dir.Path() / "link.log", "symbolic link"},
        {dir.Path() / "dangling.log", "symbolic link"},
        {dir.Path() / "folder.log", ""},
        {dir.Path() / "pipe.log", ""},
        {"/dev/null", "not a regular file"},
        {dir.Path() / "no" / "such" / "run.log", "does not exist"},
    };
    for (const Case& c : cases) {
        // A fresh capture for each case keeps the message of an earlier refusal from passing for
        // this one.
        engine::LogCapture log;
        EXPECT_FALSE(engine::log::OpenFile(c.path.string())) << c.path;
        EXPECT_TRUE(log.Contains("Cannot open log file")) << c.path;
        EXPECT_TRUE(log.Contains(c.reason)) << c.path;
    }
    EXPECT_EQ(Read(target), "keep me");
    // Opening a dangling link for writing would normally create its target, so the missing target
    // shows the link was not followed.
    EXPECT_FALSE(fs::exists(dir.Path() / "nowhere"));
    EXPECT_FALSE(fs::exists(dir.Path() / "no")) << "no folder is created";
}

TEST_F(LogFileTest, AFullFileMovesAsideSoTheLogStaysBounded) {
    const fs::path file = dir.Path() / "run.log";
    constexpr size_t kMax = 4096;
    ASSERT_TRUE(engine::log::OpenFile(file.string(), kMax));
    // The message texts and their newlines alone come to 210 + 1980 + 6900 = 9090 bytes, more than
    // two files of 4096 can hold. The log therefore has to move aside at least twice, which is
    // when a second old file could appear.
    for (int i = 0; i < 400; ++i) engine::LogInfo("line {} of a long run", i);
    engine::log::Flush();
    EXPECT_LE(fs::file_size(file), kMax);
    EXPECT_LE(fs::file_size(dir.Path() / "run.log.1"), kMax);
    EXPECT_FALSE(fs::exists(dir.Path() / "run.log.2")) << "one earlier file is kept";
    EXPECT_NE(Read(file).find("line 399 of a long run"), std::string::npos);
}

TEST_F(LogFileTest, AFullVolumeCostsWholeLinesIsSaidOnceAndIsNotedWhenThereIsRoomAgain) {
    const fs::path file = dir.Path() / "run.log";
    ASSERT_TRUE(engine::log::OpenFile(file.string()));
    engine::LogInfo("first line");
    engine::log::Flush();
    const std::string before = Read(file);
    // Capturing starts before the volume fills, so the complaint on the console is caught from its
    // first appearance.
    testing::internal::CaptureStderr();
    {
        // Flushing with so little room must leave the file equal to before: a line that does not
        // fit leaves no part of itself behind.
        gs::test::FullVolume volume(10);
        for (int i = 0; i < 5; ++i) engine::LogInfo("line {} on a full volume", i);
        engine::log::Flush();
        EXPECT_EQ(Read(file), before) << "no torn line";
        volume.SetRoom(1 << 20);
        // With room again, this line goes in along with a note for the five lost in the loop
        // above.
        engine::LogInfo("room again");
        engine::log::Flush();
    }
    const std::string console = testing::internal::GetCapturedStderr();
    size_t told = 0;
    // Stepping at past each match lets the search go on, so told counts every occurrence.
    for (size_t at = 0; (at = console.find("cannot be written", at)) != std::string::npos; ++at)
        ++told;
    EXPECT_EQ(told, 1u) << console;
    EXPECT_NE(console.find("No space left on device"), std::string::npos) << console;
    const std::string after = Read(file);
    EXPECT_EQ(after.rfind(before, 0), 0u);
    EXPECT_NE(after.find("5 lines were lost here: No space left on device\n"), std::string::npos)
        << after;
    EXPECT_NE(after.find("room again\n"), std::string::npos);
}

// The file takes lines at the log level and above and folds a run of one line into one count;
// a capture still sees every line as it was said.
TEST_F(LogFileTest, LinesBelowTheLevelStayOutAndRepeatsAreFolded) {
    const fs::path file = dir.Path() / "run.log";
    ASSERT_TRUE(engine::log::OpenFile(file.string()));
    engine::LogCapture capture;
    engine::LogDebug("robot {} WalkIn Success", 7);
    // The first of the 121 lines is written as it is and the other 120 become the count, hence
    // ×120 below.
    for (int i = 0; i < 121; ++i) engine::LogInfo("ShowRewardAD CollectCashes: AD not ready");
    engine::LogInfo("something else");
    // One repeat already makes a fold, and nothing follows to end it except the flush.
    engine::LogInfo("something else");
    engine::log::Flush();
    std::string text = Read(file);
    EXPECT_EQ(text.find("WalkIn"), std::string::npos) << "debug lines stay out at info";
    EXPECT_NE(text.find("[info] ShowRewardAD CollectCashes: AD not ready\n"), std::string::npos);
    EXPECT_NE(text.find("[info] ShowRewardAD CollectCashes: AD not ready … (×120)\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("[info] something else … (×1)\n"), std::string::npos)
        << "a fold still open is written at the flush";
    // One debug line, 121 repeats and two more make 124: neither the level nor folding applies to
    // a capture.
    EXPECT_EQ(capture.Lines().size(), 124u);
    EXPECT_EQ(capture.Find("WalkIn Success"), 0);
    EXPECT_EQ(capture.Lines()[0].level, engine::LogLevel::Debug);

    // The level is put back to Info right after the one debug line, because TearDown closes files
    // but does not reset the level.
    engine::log::SetLevel(engine::LogLevel::Debug);
    engine::LogDebug("robot {} Gate Success", 7);
    engine::log::SetLevel(engine::LogLevel::Info);
    engine::LogWarning("a warning is written at once");
    // No flush comes before this read, so both the debug line and the warning after it must
    // already be in the file.
    text = Read(file);
    EXPECT_NE(text.find("[debug] robot 7 Gate Success\n"), std::string::npos);
    EXPECT_NE(text.find("a warning is written at once"), std::string::npos) << "without a flush";
}

TEST(LogLevels, NamesAreParsedExactly) {
    struct Case {
        const char* text;
        bool ok;
        engine::LogLevel level;
    } cases[] = {
        {"debug", true, engine::LogLevel::Debug},     {"info", true, engine::LogLevel::Info},
        {"warning", true, engine::LogLevel::Warning}, {"error", true, engine::LogLevel::Error},
        {"Debug", false, engine::LogLevel::Info},     {"", false, engine::LogLevel::Info},
        {"trace", false, engine::LogLevel::Info}};
    for (const Case& c : cases) {
        // The rejected names expect Info because a failed parse must leave the caller's value
        // untouched.
        engine::LogLevel level = engine::LogLevel::Info;
        EXPECT_EQ(engine::log::ParseLevel(c.text, level), c.ok) << c.text;
        EXPECT_EQ(level, c.level) << c.text;
    }
}

TEST(LogPrintable, EscapesWhatWouldBreakTheLine) {
    EXPECT_EQ(engine::log::Printable("a\nb\r\tc\\d\x01"), "a\\nb\\r\\tc\\\\d\\x01");
    // Characters beyond ASCII pass unchanged; only control characters and the backslash are
    // escaped.
    EXPECT_EQ(engine::log::Printable("天空 ok"), "天空 ok");
}

}  // namespace
