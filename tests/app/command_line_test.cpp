/*
 * Checks the game's command line at two levels. Most tests hand argument lists straight to
 * ParseCommandLine and look at its result, which carries an ok flag, the options and an error
 * text. The last test starts the built binary through the shell and looks at exit codes, stderr,
 * the log and which files exist. The tests share no fixture; those that write files make their own
 * folder under the system's temporary folder and remove it at the end.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

TEST(CommandLine, ParsesEveryOption) {
    // A value may follow its option as the next argument or be joined by an equals sign, as in
    // --seconds=2.5. The -3600 after --clock-offset shows that a value may start with a dash
    // without being taken for an option.
    auto r = ParseCommandLine({"--headless",
                               "--frames",
                               "5",
                               "--seconds=2.5",
                               "--dt",
                               "0.02",
                               "--seed",
                               "7",
                               "--data-dir",
                               "/tmp/x",
                               "--clock",
                               "1700000000",
                               "--clock-offset",
                               "-3600",
                               "--log",
                               "run.log",
                               "--log-level",
                               "debug",
                               "--lose-focus-at",
                               "1",
                               "--regain-focus-at",
                               "2",
                               "--intro",
                               "off",
                               "--debug-menu",
                               "--ads",
                               "never"});
    ASSERT_TRUE(r.ok) << r.error;
    const auto& o = r.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 5);
    EXPECT_DOUBLE_EQ(o.seconds, 2.5);
    EXPECT_DOUBLE_EQ(o.dt, 0.02);
    EXPECT_EQ(o.seed, 7);
    EXPECT_EQ(o.dataDir, "/tmp/x");
    EXPECT_EQ(o.clock, 1700000000.0);
    EXPECT_DOUBLE_EQ(o.clockOffset, -3600);
    EXPECT_EQ(o.logFile, "run.log");
    EXPECT_EQ(o.logLevel, engine::LogLevel::Debug);
    EXPECT_EQ(ParseCommandLine({}).options.logLevel, engine::LogLevel::Info) << "quiet by default";
    // The focus times are lists, so one option on the line gives a list of one entry.
    EXPECT_EQ(o.loseFocusAt, std::vector<double>{1});
    EXPECT_EQ(o.regainFocusAt, std::vector<double>{2});
    EXPECT_FALSE(o.intro);
    EXPECT_TRUE(o.debugMenu);
    EXPECT_EQ(o.ads, engine::AdMode::Never);
    EXPECT_EQ(ParseCommandLine({"--ads=instant"}).options.ads, engine::AdMode::Instant);
    EXPECT_EQ(ParseCommandLine({}).options.ads, engine::AdMode::Manual) << "players see adverts";
    // Only the interval is given here, without --progress, and progress must come on by itself.
    auto every = ParseCommandLine({"--progress-every", "0.1"});
    EXPECT_TRUE(every.options.progress) << "a line every so often is a progress line";
    EXPECT_DOUBLE_EQ(every.options.progressEvery, 0.1);
    EXPECT_FALSE(ParseCommandLine({}).options.debugMenu) << "players never see the overlay";
    EXPECT_TRUE(ParseCommandLine({}).options.intro) << "players see the intro";
}

TEST(CommandLine, RejectsBadInputWithOneClearLine) {
    // The clock cases sit on the edges of the range: 946684799 is the last second of 1999 in UTC
    // and 253402300800 the first of the year 10000. Clock and offset are also judged by their sum:
    // 1700000000 - 800000000 = 900000000 falls in 1998, though the clock alone is in range.
    struct {
        // Numbers have to match in full: a blank before or after the digits, a trailing line break
        // or a decimal comma is refused, not skipped over.
        std::vector<std::string> args;
        // A piece of text the error must contain. Where the argument holds a line break, the
        // expected text has a backslash and an n in its place.
        const char* mentions;
    } cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--frames", "-1"}, "--frames"},
        {{"--frames", "ten"}, "'ten'"},
        {{"--frames"}, "--frames expects N"},
        {{"--dt", "0"}, "--dt"},
        {{"--seconds", "-2"}, "--seconds"},
        {{"--seconds", "1,5"}, "'1,5'"},
        {{"--seed", "1.5"}, "--seed"},
        {{"--clock", "NaN"}, "--clock"},
        {{"--clock", "9.2233720368547e18"}, "years 2000 to 9999"},
        {{"--clock", "0"}, "years 2000 to 9999"},
        {{"--clock", "946684799"}, "got '946684799'"},
        {{"--clock", "253402300800"}, "got '253402300800'"},
        {{"--clock", "1700000000", "--clock-offset", "-1e19"}, "--clock-offset"},
        {{"--clock", "1700000000", "--clock-offset", "-800000000"}, "outside the years 2000"},
        {{"--clock-offset", "9.3e18"}, "outside the years 2000"},
        {{"--frames", "1\n[info] forged line"}, "got '1\\n[info] forged line'"},
        {{"--bogus\nline"}, "'--bogus\\nline'"},
        {{"--assets", "/definitely/not/here"}, "does not exist"},
        {{"--headless=yes"}, "takes no value"},
        {{"--intro", "maybe"}, "expects on or off"},
        {{"--window", "540"}, "like 540x960"},
        {{"--window", "540x-960"}, "'540x-960'"},
        {{"--window", "10x20"}, "64 to 16384"},
        {{"--screenshot", "shot.png"}, "needs --at"},
        {{"--at", "3"}, "only applies to --screenshot"},
        {{"--at", "soon", "--screenshot", "a.png"}, "--at"},
        {{"--headless", "--screenshot", "a.png", "--at", "1"}, "needs a window"},
        {{"--dump-state", "/definitely/not/here/state.json"}, "the folder '/definitely/not/here'"},
        {{"--dump-state", "/tmp"}, "is a folder"},
        {{"--input-script", "/definitely/not/here.txt"}, "cannot read /definitely/not/here.txt"},
        {{"--autoplay=yes"}, "takes no value"},
        {{"--ads", "always"}, "expects manual, instant or never, got 'always'"},
        {{"--ads"}, "--ads expects MODE"},
        {{"--log-level", "verbose"}, "expects debug, info, warning or error, got 'verbose'"},
        {{"--progress-every", "0"}, "expects seconds from 0.01 to 3600, got '0'"},
        {{"--progress-every", "7200"}, "got '7200'"},
        {{"--help=1"}, "--help takes no value"},
        {{"--frames", " 5"}, "got ' 5'"},
        {{"--seconds", "5\n"}, "got '5\\n'"},
        {{"--seed", "7 "}, "--seed"},
        {{"--window", "540x960 "}, "like 540x960"},
        {{"--clock", "\t1700000000"}, "--clock"},
        {{"--input-script", "/tmp"}, "/tmp is a folder, not a script"},
    };
    for (auto& c : cases) {
        auto r = ParseCommandLine(c.args);
        // The first argument names the failing case in the output, so a case needs at least one
        // argument.
        EXPECT_FALSE(r.ok) << c.args[0];
        EXPECT_NE(r.error.find(c.mentions), std::string::npos) << r.error;
        // An argument's own line break copied as it is would split the message in two, so the
        // parser has to escape it.
        EXPECT_EQ(r.error.find('\n'), std::string::npos);
    }
}

TEST(CommandLine, ToolOptions) {
    auto none = ParseCommandLine({});
    EXPECT_TRUE(none.options.dumpStatePath.empty());
    EXPECT_TRUE(none.options.inputScript.empty());
    EXPECT_FALSE(none.options.autoplay);
    EXPECT_FALSE(none.options.progress);
    auto r = ParseCommandLine({"--dump-state", "state.json", "--autoplay", "--progress"});
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_TRUE(r.options.progress);
    EXPECT_EQ(r.options.dumpStatePath, "state.json")
        << "a bare name is written in the working folder";
    EXPECT_TRUE(r.options.autoplay);

    // Scripts are read during parsing, so both files must be written and closed before the calls
    // below.
    const auto dir = std::filesystem::temp_directory_path() / "gs_cli_script";
    std::filesystem::create_directories(dir);
    {
        std::FILE* f = std::fopen((dir / "good.txt").c_str(), "w");
        std::fputs("wait 1\ntap 50% 50%\n", f);
        std::fclose(f);
        f = std::fopen((dir / "bad.txt").c_str(), "w");
        std::fputs("wait 1\n\ntap here\n", f);
        std::fclose(f);
    }
    auto good = ParseCommandLine({"--input-script", (dir / "good.txt").string()});
    ASSERT_TRUE(good.ok) << good.error;
    // The wait adds no entry of its own but moves the script's time on, so two lines give a single
    // tap at 1 s. The size is asserted because the next line reads entry 0.
    ASSERT_EQ(good.options.inputScript.size(), 1u);
    EXPECT_DOUBLE_EQ(good.options.inputScript[0].at, 1);
    auto bad = ParseCommandLine({"--input-script", (dir / "bad.txt").string()});
    EXPECT_FALSE(bad.ok);
    EXPECT_NE(bad.error.find("bad.txt, line 3:"), std::string::npos) << bad.error;
    std::filesystem::remove_all(dir);
}

TEST(CommandLine, WindowAndScreenshotOptions) {
    auto r = ParseCommandLine({"--window", "1080x1920", "--screenshot", "shot.png", "--at", "3"});
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.options.windowWidth, 1080);
    EXPECT_EQ(r.options.windowHeight, 1920);
    // The size alone cannot tell a requested 540x960 from the default one; this flag can.
    EXPECT_TRUE(r.options.windowSizeGiven);
    EXPECT_EQ(r.options.screenshotPath, "shot.png");
    EXPECT_EQ(r.options.screenshotAt, 3.0);
    auto d = ParseCommandLine({});
    EXPECT_EQ(d.options.windowWidth, 540);
    EXPECT_EQ(d.options.windowHeight, 960);
    EXPECT_FALSE(d.options.windowSizeGiven);
}

// The real binary: bad input exits 2 with one line on stderr and leaves the data folder empty;
// a short headless run logs the start-up lines in order.
TEST(GearstackBinary, BadInputExitsWithTwoAndGoodRunsLogTheStartUp) {
    namespace fs = std::filesystem;
    fs::path exe = fs::path(GS_TEST_BINARY_DIR) / "gearstack";
    ASSERT_TRUE(fs::exists(exe));
    // The process id keeps test runs going on at the same time out of each other's folder. Ids are
    // reused, so a leftover folder is removed first.
    fs::path dir = fs::temp_directory_path() / ("gs-cli-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // Only named here, not created: if it exists after a run, the binary made it.
    fs::path data = dir / "data";
    std::string base = exe.string() + " --headless --data-dir " + data.string();
    // Counts the lines of a file. A missing file gives 0, and a last line without a line break
    // still counts as one.
    auto lines = [](const fs::path& p) {
        std::ifstream in(p);
        int n = 0;
        for (std::string line; std::getline(in, line);) ++n;
        return n;
    };
    // The link's target does not exist, which create_symlink allows. Writing through the link
    // would create target.log, so its absence after the loop shows that the link was not followed.
    fs::path link = dir / "link.log";
    fs::create_symlink(dir / "target.log", link);
    const std::string refusedLink = " --log " + link.string();
    // Each bad option is added to a line that is otherwise good, so the exit code 2 comes from
    // that option. The shell empties err.txt at the start of each run, so the line count covers
    // one run only.
    for (const std::string& bad :
         {std::string(" --frames -3"), std::string(" --nope"),
          std::string(" --assets /no/such/dir"), std::string(" --dt abc"),
          std::string(" --clock 9.2233720368547e18"), std::string(" --log /no/such/folder/run.log"),
          refusedLink, std::string(" --help=1")}) {
        std::string cmd = base + bad + " 2>" + (dir / "err.txt").string();
        int status = std::system(cmd.c_str());
        // On POSIX std::system returns a wait status, from which WEXITSTATUS takes the exit code.
        EXPECT_EQ(WEXITSTATUS(status), 2) << bad;
        EXPECT_EQ(lines(dir / "err.txt"), 1) << bad;
        EXPECT_FALSE(fs::exists(data)) << "nothing created for" << bad;
    }
    EXPECT_FALSE(fs::exists(dir / "target.log"));
    // The simulation refuses a missing asset folder before it writes any report.
    const fs::path report = dir / "report";
    // The subcommand comes first, so the shared base line is not used. Its stdout is dropped to
    // leave only the error text to count.
    int simulated = std::system((exe.string() +
                                 " simulate --hours 1 --strategy active --assets /no/such/dir "
                                 "--report " +
                                 report.string() + " >/dev/null 2>" + (dir / "err.txt").string())
                                    .c_str());
    EXPECT_EQ(WEXITSTATUS(simulated), 2);
    EXPECT_EQ(lines(dir / "err.txt"), 1);
    EXPECT_FALSE(fs::exists(report));
    fs::path log = dir / "run.log";
    // Five frames end the run by itself; without a limit std::system could wait forever.
    int status = std::system((base + " --frames 5 --log " + log.string() + " 2>/dev/null").c_str());
    EXPECT_EQ(WEXITSTATUS(status), 0);
    std::FILE* f = std::fopen(log.c_str(), "r");
    ASSERT_TRUE(f);
    std::string text;
    // The buffer is not null-terminated, so the text is appended by the count fread returns, and a
    // count of 0 ends the loop.
    char buf[4096];
    while (size_t n = std::fread(buf, 1, sizeof buf, f)) text.append(buf, n);
    std::fclose(f);
    auto a = text.find("Init Start"), b = text.find("Init End"),
         c = text.find(" Launch Awake Begin......");
    EXPECT_NE(a, std::string::npos);
    EXPECT_LT(a, b);
    // find returns npos, the largest size_t, for missing text. A missing third line would
    // therefore pass the order check below, so it is tested on its own; a missing "Init End" fails
    // there, as npos is less than nothing.
    EXPECT_NE(c, std::string::npos);
    EXPECT_LT(b, c);
    fs::remove_all(dir);
}

}  // namespace
