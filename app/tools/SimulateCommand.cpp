/*
 * Runs the balance simulation from the command line and turns its result into a report folder.
 * Parse fills a SimArgs, the run empties the save subfolder, and RunBalanceSimulation plays while
 * a callback draws progress on stderr. The samples and milestones are then written as CSV and
 * JSON, a summary goes to stdout, and a Python script is started on the folder. That script is
 * handed nothing but the folder, so the data files have to be complete before it runs. Bad
 * arguments exit with 2, later failures with 1.
 */
#include "app/tools/SimulateCommand.h"

#include "app/CommandLine.h"
#include "app/tools/BalanceSimulator.h"
#include "engine/core/Log.h"
#include "engine/core/NumberFormat.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// Handed to posix_spawnp so that the report script inherits this process's environment.
extern char** environ;

namespace tools {

namespace fs = std::filesystem;

namespace {

// With help set, the other fields may be unfilled and unchecked, because Parse returns as soon as
// it meets --help.
struct SimArgs {
    SimConfig config;
    fs::path reportDir;
    bool help = false;
};

// The report script is shipped beside the executable (the build copies it), else found in the
// source tree the executable was built from.
fs::path FindReportScript() {
    // Resolves the running executable and walks up its parents, nearest first. For
    // /a/build/bin/gearstack it tries /a/build/bin, /a/build and /a; the root itself is not tried
    // and ends the loop. An empty path means not found.
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    for (fs::path dir = exe.parent_path(); !dir.empty() && dir != dir.root_path();
         dir = dir.parent_path()) {
        fs::path candidate = dir / "tools" / "report" / "make_report.py";
        if (fs::is_regular_file(candidate, ec)) return candidate;
    }
    return {};
}

// Reads the arguments as option and value pairs; a repeated option overwrites the earlier value.
// Returns nullopt with error set on the first problem.
std::optional<SimArgs> Parse(const std::vector<std::string>& args, std::string& error) {
    SimArgs out;
    bool strategyGiven = false, hoursGiven = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help") {
            out.help = true;
            return out;
        }
        // Reached with the last argument, which has no value after it: "--seed" is told it expects
        // one, while "foo" is called unknown.
        if (i + 1 >= args.size()) {
            error = a.rfind("--", 0) == 0 ? a + " expects a value" : "unknown argument '" + a + "'";
            return std::nullopt;
        }
        // The next argument is taken as the value whatever it looks like, so "--report --help"
        // names a folder called --help.
        const std::string& v = args[++i];
        double number = 0;
        if (a == "--hours") {
            // The finite test is needed because NaN would slip through both comparisons. The upper
            // bound is 8760 hours.
            if (!IsPlainNumberText(v) || !engine::NumberFormat::TryParseDouble(v, number) ||
                !std::isfinite(number) || number <= 0 || number > 24 * 365) {
                error = "--hours expects a number of hours above 0 (at most a year)";
                return std::nullopt;
            }
            out.config.hours = number;
            hoursGiven = true;
        } else if (a == "--strategy") {
            auto s = SimStrategyByName(v);
            if (!s) {
                error = "--strategy expects active, idle or returning";
                return std::nullopt;
            }
            out.config.strategy = *s;
            strategyGiven = true;
        } else if (a == "--seed") {
            int64_t seed = 0;
            // Parsed as a signed 64-bit number so that negative and oversized values can be
            // refused here; what passes fits the uint32_t cast unchanged.
            if (!IsPlainNumberText(v) || !engine::NumberFormat::TryParseInt64(v, seed) ||
                seed < 0 || seed > INT32_MAX) {
                error = "--seed expects a whole number from 0 to 2147483647";
                return std::nullopt;
            }
            out.config.seed = static_cast<uint32_t>(seed);
        } else if (a == "--report") {
            out.reportDir = v;
        } else if (a == "--assets") {
            std::error_code ec;
            // With an error_code, a path that cannot be examined gives false instead of throwing.
            if (v.empty() || !fs::is_directory(v, ec)) {
                error = "--assets: asset folder '" + engine::log::Printable(v) + "' does not exist";
                return std::nullopt;
            }
            out.config.assetsDir = v;
        } else if (a == "--sample") {
            // Written as a negated range so that NaN, which fails both comparisons, is refused as
            // well.
            if (!IsPlainNumberText(v) || !engine::NumberFormat::TryParseDouble(v, number) ||
                !(number >= 1 && number <= 3600)) {
                error = "--sample expects seconds from 1 to 3600";
                return std::nullopt;
            }
            out.config.sampleEvery = number;
        } else {
            error = "unknown option '" + a + "'";
            return std::nullopt;
        }
    }
    // The seed, the sample interval and the assets folder may be left out and then keep the
    // defaults of SimConfig.
    if (!hoursGiven || !strategyGiven || out.reportDir.empty()) {
        error = "simulate needs --hours, --strategy and --report";
        return std::nullopt;
    }
    return out;
}

// Drops the fraction and lets hours grow past a day: 3725.9 gives "1:02:05" and 90000 gives
// "25:00:00".
std::string Clock(double seconds) {
    const auto s = static_cast<int64_t>(seconds);
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", static_cast<long long>(s / 3600),
                  static_cast<long long>(s / 60 % 60), static_cast<long long>(s % 60));
    return text;
}

// The fields of a row must stay in the order of the header, as nothing else ties a value to its
// column.
bool WriteTimeline(const fs::path& file, const SimResult& r) {
    std::ofstream out(file);
    out << "time_s,session,coins,diamonds,earned,income_per_s,base_income_per_s,factory,"
           "factories_unlocked,floors_unlocked,research_levels,prestige_levels,factory_levels,"
           "purchases\n";
    for (const SimSample& s : r.samples) {
        char time[32];
        std::snprintf(time, sizeof time, "%.2f", s.time);
        out << time << ',' << s.session << ',' << engine::NumberFormat::General(s.coins) << ','
            << engine::NumberFormat::General(s.diamonds) << ','
            << engine::NumberFormat::General(s.earned) << ','
            << engine::NumberFormat::General(s.incomePerSec) << ','
            << engine::NumberFormat::General(s.baseIncome) << ',' << s.factory << ','
            << s.factoriesUnlocked << ',' << s.floorsUnlocked << ',' << s.researchLevels << ','
            << s.prestigeLevels << ',' << s.factoryLevels << ',' << s.purchases << '\n';
    }
    // Flushing first brings out write errors still hidden in the buffer, such as a full disk. A
    // file that failed to open also ends up false here.
    return static_cast<bool>(out.flush());
}

// A milestone that was not reached is written with a null time, which keeps it apart from one
// reached at 0 seconds.
bool WriteMilestones(const fs::path& file, const SimArgs& a, const SimResult& r) {
    nlohmann::json m = nlohmann::json::array();
    for (const SimMilestone& ms : r.milestones)
        m.push_back({{"key", ms.key},
                     {"name", ms.name},
                     {"reached_s", ms.reachedAt ? nlohmann::json(*ms.reachedAt) : nullptr}});
    nlohmann::json doc = {{"strategy", SimStrategyName(a.config.strategy)},
                          {"hours", a.config.hours},
                          {"seed", a.config.seed},
                          {"played_s", r.playedSeconds},
                          {"purchases", r.purchases.Count()},
                          {"longest_without_purchase",
                           {{"from_s", r.purchases.Longest().from},
                            {"to_s", r.purchases.Longest().to},
                            {"s", r.purchases.Longest().Seconds()}}},
                          {"milestones", m}};
    std::ofstream out(file);
    out << doc.dump(2) << '\n';
    return static_cast<bool>(out.flush());
}

// Runs the report script without a shell: the folder is one argument whatever it contains. The
// system's Python comes first: that is where the set-up installs the plotting library, and a
// user's own Python earlier on the PATH may lack it.
int RunReportScript(const fs::path& script, const fs::path& dir) {
    std::error_code ec;
    std::string python = fs::exists("/usr/bin/python3", ec) ? "/usr/bin/python3" : "python3";
    // Named copies, because argv needs writable char pointers that stay valid until the spawn call
    // returns.
    std::string scriptArg = script.string(), dirArg = dir.string();
    char* argv[] = {python.data(), scriptArg.data(), dirArg.data(), nullptr};
    pid_t pid = 0;
    // The p variant searches the PATH when the name has no slash, as with plain "python3". It
    // returns an error number directly, and 0 means the child was started.
    if (posix_spawnp(&pid, python.c_str(), nullptr, nullptr, argv, environ) != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) < 0) return -1;
    // A child ended by a signal has no exit code, so it gives -1, just like one that could not be
    // started or waited for.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

// Repeats the options and strategy names that Parse accepts and the default sample interval, so a
// change to any of those belongs here too.
std::string SimulateHelp() {
    return "usage: gearstack simulate --hours H --strategy active|idle|returning --report DIR\n"
           "                          [--seed N] [--sample S] [--assets DIR]\n"
           "Plays the game headless with the bot for H simulated hours on a fresh save in\n"
           "DIR/save and writes DIR/timeline.csv, DIR/milestones.json and DIR/report.html.\n"
           "  active     plays all the time\n"
           "  idle       opens the game for a minute every four hours\n"
           "  returning  plays ten minutes twice a day\n"
           "  --sample S simulated seconds between two timeline rows (default 30)\n";
}

int RunSimulateCommand(const std::vector<std::string>& args) {
    std::string error;
    std::optional<SimArgs> parsed = Parse(args, error);
    if (!parsed) {
        std::fprintf(stderr, "gearstack simulate: %s\n", error.c_str());
        return 2;
    }
    if (parsed->help) {
        std::fputs(SimulateHelp().c_str(), stdout);
        return 0;
    }
    SimArgs& a = *parsed;
    std::error_code ec;
    const fs::path save = a.reportDir / "save";
    fs::create_directories(a.reportDir, ec);
    // Every simulation starts from a fresh install.
    fs::remove_all(save, ec);
    // The log lies outside the save folder and needs its own removal. A file that is not there is
    // no error, so a first run passes.
    fs::remove(a.reportDir / "game.log", ec);
    fs::create_directories(save, ec);
    if (ec || !fs::is_directory(save)) {
        std::fprintf(stderr, "gearstack simulate: cannot create %s\n",
                     engine::log::Printable(save.string()).c_str());
        return 1;
    }
    a.config.dataDir = save.string();
    a.config.logFile = (a.reportDir / "game.log").string();
    // Log lines on the console would break into the progress bar; the log goes to the file set
    // above.
    engine::log::SetConsole(false);

    const bool terminal = ::isatty(STDERR_FILENO) == 1;
    const double total = a.config.hours * 3600;
    // Below any sample time from 0 up, so the first sample prints at once.
    double nextLine = -1;
    auto progress = [&](const SimSample& s) {
        if (s.time < nextLine) return;
        // The spacing is in simulated seconds: a minute on a terminal, where the line is redrawn,
        // and half an hour elsewhere, where each one adds a line to the output.
        nextLine = s.time + (terminal ? 60 : 1800);
        // Capped at the total, so a sample past the end still shows 100 and the bar cannot exceed
        // its 20 cells. A share of 37 fills 7 cells and leaves 13 dots.
        const int share = static_cast<int>(100 * std::min(s.time, total) / total);
        const int filled = share / 5;
        std::string bar(static_cast<size_t>(filled), '#');
        bar.resize(20, '.');
        std::fprintf(stderr,
                     "%s[%s] %3d%%  %s of %s  session %d  coins %.4g  floors %d  world %d%s",
                     terminal ? "\r\033[K" : "", bar.c_str(), share, Clock(s.time).c_str(),
                     Clock(total).c_str(), s.session, s.coins, s.floorsUnlocked,
                     s.factoriesUnlocked, terminal ? "" : "\n");
        std::fflush(stderr);
    };
    SimResult result = RunBalanceSimulation(a.config, progress);
    // Moves off the redrawn line, so that an error or the summary starts on a fresh one.
    if (terminal) std::fputc('\n', stderr);
    if (!result.ok) {
        std::fprintf(stderr, "gearstack simulate: %s (log: %s)\n", result.error.c_str(),
                     a.config.logFile.c_str());
        return 1;
    }
    if (!WriteTimeline(a.reportDir / "timeline.csv", result) ||
        !WriteMilestones(a.reportDir / "milestones.json", a, result)) {
        std::fprintf(stderr, "gearstack simulate: cannot write into %s\n",
                     engine::log::Printable(a.reportDir.string()).c_str());
        return 1;
    }
    // The summary goes to stdout while progress and errors go to stderr, so it can be redirected
    // by itself.
    for (const SimMilestone& m : result.milestones)
        std::printf("%-44s %s\n", m.name.c_str(),
                    m.reachedAt ? Clock(*m.reachedAt).c_str() : "not reached");
    const SimStretch plateau = result.purchases.Longest();
    std::printf("%-44s %s (%s to %s)\n", "longest stretch without a purchase",
                Clock(plateau.Seconds()).c_str(), Clock(plateau.from).c_str(),
                Clock(plateau.to).c_str());
    const fs::path script = FindReportScript();
    // Still a failure, because the promised HTML report is missing, though the data files stay
    // usable.
    if (script.empty()) {
        std::fprintf(stderr,
                     "gearstack simulate: tools/report/make_report.py not found; "
                     "timeline.csv and milestones.json are written\n");
        return 1;
    }
    // The code shown is the script's own, or -1 if it could not be run or was ended by a signal.
    if (int rc = RunReportScript(script, a.reportDir); rc != 0) {
        std::fprintf(stderr, "gearstack simulate: the report script failed (exit %d)\n", rc);
        return 1;
    }
    std::printf("report: %s\n", (a.reportDir / "report.html").c_str());
    return 0;
}

}  // namespace tools
