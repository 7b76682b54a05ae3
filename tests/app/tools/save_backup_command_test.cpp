/*
 * Runs the built game binary through the shell to check its save export and import commands. The
 * suite first plays a short game and exports its save twice, once to a file and once through
 * standard output. One test then feeds altered copies of that export to an import and expects the
 * played save to stay as it was. The other imports the export over a different save, exports it
 * again and compares the two.
 */
#include "app/tools/SaveBackupCommand.h"

#include "support/ResealedSave.h"
#include "support/ScopedTempDir.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened reads as an empty string, so callers that compare contents must
// rule that out themselves.
std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void Write(const fs::path& p, const std::string& text) {
    // The temporary stream closes at the end of the statement, so the text is in the file before
    // the binary is started on it.
    std::ofstream(p, std::ios::binary) << text;
}

std::vector<std::string> Lines(const fs::path& p) {
    std::vector<std::string> lines;
    std::ifstream in(p);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The real binary over a short game's save: what an import refuses leaves that save as it was.
class SaveBackupCommand : public testing::Test {
protected:
    // Runs once before the tests and leaves the folder "played", save.json and save.txt for both
    // of them. The game must run first, since the exports read the save it writes.
    static void SetUpTestSuite() {
        sDir = new gs::test::ScopedTempDir();
        const fs::path data = sDir->Path() / "played";
        ASSERT_EQ(Run("--headless --intro off --ads instant --autoplay --seconds 60 --dt 0.1 "
                      "--data-dir " +
                      data.string() + " >/dev/null 2>&1"),
                  0);
        ASSERT_EQ(Run("--export-save " + (sDir->Path() / "save.json").string() + " --data-dir " +
                      data.string() + " 2>/dev/null"),
                  0);
        ASSERT_EQ(Run("--export-save - --data-dir " + data.string() + " >" +
                      (sDir->Path() / "save.txt").string() + " 2>/dev/null"),
                  0);
    }
    static void TearDownTestSuite() {
        delete sDir;
        sDir = nullptr;
    }
    // The shell interprets the arguments, which is what makes the redirections in them work.
    static int Run(const std::string& args) {
        const fs::path exe = fs::path(GS_TEST_BINARY_DIR) / "gearstack";
        const int status = std::system((exe.string() + " " + args).c_str());
        // std::system returns a wait status and not the exit code itself. A shell that did not
        // exit normally gives -1, which equals neither 0 nor 2, the codes expected here.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    static const fs::path& Dir() { return sDir->Path(); }
    static std::string File() { return Read(Dir() / "save.json"); }
    static std::string Text() { return Read(Dir() / "save.txt"); }

    // Static because the suite's setup and teardown run outside any single test object. Teardown
    // deletes it once the last test is done.
    static inline gs::test::ScopedTempDir* sDir = nullptr;
};

struct Refused {
    const char* name;
    std::string input;
    const char* reason;
};

TEST_F(SaveBackupCommand, RefusedImportsExitTwoWithOneLineAndChangeNothing) {
    using Json = nlohmann::ordered_json;
    const std::string text = Text();
    const std::vector<Refused> cases = {
        {"damaged checksum",
         [] {
             std::string f = File();
             // The text searched for is 17 characters long, so the replacement lands on the first
             // character of the Coin value and leaves the stored checksum alone.
             f.replace(f.find("\"Coin\": [\"text\",\"") + 17, 1, "9");
             return f;
         }(),
         "checksum does not match"},
        {"truncated text", text.substr(0, text.size() - 40), "cut short"},
        {"foreign JSON", R"({"players": [{"name": "ada", "score": 12}]})", "another kind"},
        {"newer version", gs::test::ResealedSave(File(), [](Json& d) { d["format"] = 2; }),
         "newer version"},
        {"value out of range",
         gs::test::ResealedSave(File(),
                                [](Json& d) {
                                    // Edits made through ResealedSave are expected to be refused
                                    // for their content, not for the checksum as in the first
                                    // case.
                                    d["entries"]["Floor_LV_1_1"] = {"int", 99};
                                }),
         "key Floor_LV_1_1 holds 99, outside 0..10"},
        {"unknown key",
         gs::test::ResealedSave(File(),
                                [](Json& d) {
                                    d["entries"]["Coin_Multiplier"] = {"text", "1000"};
                                }),
         "key Coin_Multiplier is not one this version of the game keeps"},
        {"empty file", "", "the save is empty"},
    };
    const fs::path data = Dir() / "played";
    const fs::path store = data / "prefs.sqlite";
    const std::string before = Read(store);
    // Read gives an empty string for a missing store, and two empty strings would make the
    // comparison in the loop pass without proving anything.
    ASSERT_FALSE(before.empty());
    for (const Refused& c : cases) {
        Write(Dir() / "in.txt", c.input);
        const fs::path err = Dir() / "err.txt";
        EXPECT_EQ(Run("--import-save " + (Dir() / "in.txt").string() + " --data-dir " +
                      data.string() + " 2>" + err.string()),
                  2)
            << c.name;
        const std::vector<std::string> lines = Lines(err);
        // Checked before lines[0] is used, which would be out of bounds if the command printed
        // nothing.
        ASSERT_EQ(lines.size(), 1u) << c.name;
        EXPECT_NE(lines[0].find(c.reason), std::string::npos) << c.name << ": " << lines[0];
        EXPECT_EQ(Read(store), before) << c.name;
        // A refused import must not leave a copy of the old save behind either.
        for (const auto& entry : fs::directory_iterator(data))
            EXPECT_EQ(entry.path().filename().string().find("before-import"), std::string::npos)
                << c.name;
    }
}

TEST_F(SaveBackupCommand, AnImportKeepsTheSaveItReplacesAndLeavesAtTheExportTime) {
    const fs::path data = Dir() / "replaced";
    // Something to replace: a save of its own.
    ASSERT_EQ(
        Run("--headless --intro off --seconds 1 --data-dir " + data.string() + " >/dev/null 2>&1"),
        0);
    const std::string old = Read(data / "prefs.sqlite");
    // A dash makes the import read standard input, so this also covers the text form of the
    // export.
    ASSERT_EQ(Run("--import-save - --data-dir " + data.string() + " <" +
                  (Dir() / "save.txt").string() + " 2>" + (Dir() / "err.txt").string()),
              0);
    EXPECT_NE(Read(Dir() / "err.txt").find("the previous save is kept as"), std::string::npos);
    std::vector<fs::path> kept;
    // rfind with position 0 tests for a prefix, so prefs.sqlite itself does not count as a kept
    // copy.
    for (const auto& entry : fs::directory_iterator(data))
        if (entry.path().filename().string().rfind("prefs.sqlite.before-import-", 0) == 0)
            kept.push_back(entry.path());
    ASSERT_EQ(kept.size(), 1u);
    // Exported again, the imported save holds what was exported, the leave time aside.
    ASSERT_EQ(Run("--export-save " + (Dir() / "again.json").string() + " --data-dir " +
                  data.string() + " 2>/dev/null"),
              0);
    auto entries = [](const std::string& file) {
        return nlohmann::ordered_json::parse(file)["entries"];
    };
    auto exported = entries(File());
    auto imported = entries(Read(Dir() / "again.json"));
    // Copied before the erase below removes it, since the last check needs it.
    const nlohmann::ordered_json leave = imported["LastTime"];
    exported.erase("LastTime");
    imported.erase("LastTime");
    EXPECT_EQ(imported, exported);
    // The leave time is the export time, in the game's local seconds since the year 1.
    const auto doc = nlohmann::ordered_json::parse(File());
    const double exportedUnix = doc["exportedUnix"].get<double>();
    // An entry is a pair of type and value, so index 1 is the value, held here as text.
    const double leaveSeconds = std::stod(leave[1].get<std::string>());
    // 62135596800 is the number of seconds from the start of year 1 to the Unix epoch. Local time
    // may differ from UTC by up to 14 hours, so the tolerance is 14 * 3600 + 1 = 50401 s.
    EXPECT_NEAR(leaveSeconds - 62135596800.0, exportedUnix, 14 * 3600.0 + 1);
}

}  // namespace
