/*
 * Turns the argument list into LaunchOptions by way of one table, which gives each option its help
 * text and a function that checks a value and stores it. Parse walks the arguments, finds each
 * name in the table and passes the value to that function; the first failure ends the parse with
 * an error. Rules that join several options run after the loop, so the order in which options are
 * typed does not matter to them. ParseCommandLine wraps this and makes the error fit to print, and
 * CommandLineHelp lists the same table, so a new row is both parsed and documented.
 */
#include "app/CommandLine.h"

#include "engine/core/Log.h"
#include "engine/core/NumberFormat.h"
#include "engine/core/WallClock.h"

#include <cctype>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>

namespace {

// The sign rule is applied after the finite check, so even Any refuses NaN and infinity.
enum class Sign { NonNegative, Positive, Any };

// Text for error messages only. The test itself is engine::WallClock::InRange, so a change of
// range there must be repeated here.
constexpr const char* kClockRange = "946684800 to 253402300799";

// On failure `out` may already hold the refused number: "-1" with NonNegative is parsed first and
// rejected afterwards. Callers therefore pass a local and copy it into the options only on
// success.
bool ParseNumber(const std::string& text, Sign sign, double& out) {
    // Command-line numbers are plain: no group separators, no NaN or infinity, nothing around
    // them (a value pasted with its line break is a typo, not a number).
    if (!IsPlainNumberText(text)) return false;
    // NaN compares false with everything, so without the finite test it would pass both sign
    // checks below.
    if (!engine::NumberFormat::TryParseDouble(text, out) || !std::isfinite(out)) return false;
    if (sign == Sign::NonNegative && out < 0) return false;
    if (sign == Sign::Positive && out <= 0) return false;
    return true;
}

// Accepts 0 to 2147483647 and writes `out` only on success, so a caller may pass an option's own
// field and keep its default when the text is refused.
bool ParseCount(const std::string& text, int& out) {
    // Parsed in 64 bits so that a value such as 3000000000 is seen as too large and refused,
    // instead of being cut down to some other int.
    int64_t v = 0;
    if (!IsPlainNumberText(text) || !engine::NumberFormat::TryParseInt64(text, v) || v < 0 ||
        v > INT32_MAX)
        return false;
    out = static_cast<int>(v);
    return true;
}

// One row of the table: what the help shows and how a value is taken in.
struct Option {
    std::string valueName;  // empty: a flag without value
    std::string help;
    // Checks the value and stores it in the options. On false it has filled the error string,
    // without the option's name, because Parse puts "--dt: " or the like in front. A flag receives
    // an empty value.
    std::function<bool(const std::string&, LaunchOptions&, std::string&)> apply;
};

// Built on the first call and kept for the life of the program, so references and iterators into
// it stay valid. The map sorts by name, which makes the help alphabetical whatever the order of
// the rows below.
const std::map<std::string, Option>& Options() {
    static const std::map<std::string, Option> options = [] {
        std::map<std::string, Option> o;
        // The field is a double or an optional double.
        auto number = [](auto LaunchOptions::*field, Sign sign, const char* what) {
            // Captures by value because the function is stored in the static table and outlives
            // this call; a reference to `field` or `sign` would dangle.
            return
                [field, sign, what](const std::string& v, LaunchOptions& opts, std::string& err) {
                    double d = 0;
                    if (!ParseNumber(v, sign, d)) {
                        err = std::string("expects ") + what + ", got '" + v + "'";
                        return false;
                    }
                    // For an optional field the assignment also marks it as given. Parse relies on
                    // that: "--at 0" leaves screenshotAt holding 0, which differs from no --at.
                    opts.*field = d;
                    return true;
                };
        };
        // A name the later steps check (a folder, a file, a save): here only that there is one.
        auto named = [](std::string LaunchOptions::*field, const char* expects) {
            return [field, expects](const std::string& v, LaunchOptions& opts, std::string& err) {
                if (v.empty()) {
                    err = expects;
                    return false;
                }
                opts.*field = v;
                return true;
            };
        };
        o["--headless"] = {"", "run without a window, with a fixed frame delta",
                           [](const std::string&, LaunchOptions& opts, std::string&) {
                               opts.headless = true;
                               return true;
                           }};
        o["--frames"] = {"N", "quit after N frames",
                         [](const std::string& v, LaunchOptions& opts, std::string& err) {
                             // A negative count is refused, so the -1 that stands for "no limit"
                             // can only come from the default, not from the command line.
                             if (ParseCount(v, opts.frames)) return true;
                             err = "expects a whole number of frames (0 or more), got '" + v + "'";
                             return false;
                         }};
        o["--seconds"] = {
            "S", "quit after S seconds of game time",
            number(&LaunchOptions::seconds, Sign::NonNegative, "seconds (0 or more)")};
        o["--dt"] = {
            "S", "frame delta of headless and screenshot runs in seconds (default 1/60)",
            number(&LaunchOptions::dt, Sign::Positive, "a frame delta in seconds (more than 0)")};
        o["--seed"] = {"N", "seed of the random generator",
                       [](const std::string& v, LaunchOptions& opts, std::string& err) {
                           // The field is an optional, which ParseCount cannot write to, hence the
                           // local.
                           int s = 0;
                           if (!ParseCount(v, s)) {
                               err = "expects a whole number (0 or more), got '" + v + "'";
                               return false;
                           }
                           opts.seed = s;
                           return true;
                       }};
        o["--assets"] = {"DIR", "asset folder (default: assets/ beside the executable)",
                         [](const std::string& v, LaunchOptions& opts, std::string& err) {
                             // The error_code overload does not throw; a path that cannot be
                             // examined counts as no folder. An empty value is refused too, since
                             // an empty assetsDir would mean the default search.
                             std::error_code ec;
                             if (v.empty() || !std::filesystem::is_directory(v, ec)) {
                                 err = "asset folder '" + v + "' does not exist";
                                 return false;
                             }
                             opts.assetsDir = v;
                             return true;
                         }};
        // Unlike --assets, the folder need not exist yet: OpenSaves has it created when the game
        // starts.
        o["--data-dir"] = {"DIR",
                           "folder for saves and analytics (default $XDG_DATA_HOME/gearstack)",
                           named(&LaunchOptions::dataDir, "expects a folder")};
        o["--clock"] = {
            "UNIX_SECONDS", "set the wall clock; it then advances with the frames",
            [](const std::string& v, LaunchOptions& opts, std::string& err) {
                double d = 0;
                if (!ParseNumber(v, Sign::NonNegative, d) || !engine::WallClock::InRange(d)) {
                    err = std::string("expects Unix seconds of the years 2000 to 9999 (") +
                          kClockRange + "), got '" + v + "'";
                    return false;
                }
                opts.clock = d;
                return true;
            }};
        // No range check here, because the result depends on --clock, which may come later on the
        // line. Parse checks the sum after the loop.
        o["--clock-offset"] = {"S", "shift the wall clock by S seconds (may be negative)",
                               number(&LaunchOptions::clockOffset, Sign::Any, "seconds")};
        o["--log"] = {"FILE", "also append the debug log to FILE (rotated to FILE.1 at 8 MiB)",
                      named(&LaunchOptions::logFile, "expects a file name")};
        o["--log-level"] = {"LEVEL",
                            "lowest level the console and the log file write: debug, info "
                            "(default), warning or error; debug adds each robot's route steps",
                            [](const std::string& v, LaunchOptions& opts, std::string& err) {
                                if (!engine::log::ParseLevel(v, opts.logLevel)) {
                                    err = "expects debug, info, warning or error, got '" + v + "'";
                                    return false;
                                }
                                return true;
                            }};
        // Appends instead of overwriting, so the option may be repeated: "--lose-focus-at 2
        // --lose-focus-at 5" gives both times, in the order typed.
        auto focusAt = [](std::vector<double> LaunchOptions::*field) {
            return [field](const std::string& v, LaunchOptions& opts, std::string& err) {
                double d = 0;
                if (!ParseNumber(v, Sign::NonNegative, d)) {
                    err = "expects seconds (0 or more), got '" + v + "'";
                    return false;
                }
                (opts.*field).push_back(d);
                return true;
            };
        };
        o["--lose-focus-at"] = {"S", "headless: the window loses focus at S seconds",
                                focusAt(&LaunchOptions::loseFocusAt)};
        o["--regain-focus-at"] = {"S", "headless: the window regains focus at S seconds",
                                  focusAt(&LaunchOptions::regainFocusAt)};
        o["--debug-menu"] = {"", "show the developer overlay (frame rate and cheats)",
                             [](const std::string&, LaunchOptions& opts, std::string&) {
                                 opts.debugMenu = true;
                                 return true;
                             }};
        o["--intro"] = {"on|off", "play the start-up intro (default on)",
                        [](const std::string& v, LaunchOptions& opts, std::string& err) {
                            if (v != "on" && v != "off") {
                                err = "expects on or off, got '" + v + "'";
                                return false;
                            }
                            opts.intro = v == "on";
                            return true;
                        }};
        o["--window"] = {
            "WxH", "window size, portrait by default (540x960)",
            [](const std::string& v, LaunchOptions& opts, std::string& err) {
                // For "540x960" the split is at index 3, giving 540 and 960.
                auto x = v.find_first_of("xX");
                int w = 0, h = 0;
                // The npos test must come first: npos + 1 wraps to 0, so without it "540" would be
                // read as both width and height. A missing side, as in "x960", is an empty text
                // and fails in ParseCount.
                if (x == std::string::npos || !ParseCount(v.substr(0, x), w) ||
                    !ParseCount(v.substr(x + 1), h) || w < 64 || h < 64 || w > 16384 || h > 16384) {
                    err = "expects a size like 540x960 (64 to 16384 each), got '" + v + "'";
                    return false;
                }
                opts.windowWidth = w;
                opts.windowHeight = h;
                // Tells a typed 540x960 from the default one; a headless run sets the screen size
                // only when this is true.
                opts.windowSizeGiven = true;
                return true;
            }};
        o["--screenshot"] = {"FILE",
                             "write a PNG of the frame at --at S, then quit (needs a window)",
                             named(&LaunchOptions::screenshotPath, "expects a file name")};
        o["--at"] = {
            "S", "game time in seconds of the --screenshot frame",
            number(&LaunchOptions::screenshotAt, Sign::NonNegative, "seconds (0 or more)")};
        // The path is checked now because the file is written only at quit, and a mistyped folder
        // would otherwise cost the whole run.
        o["--dump-state"] = {"FILE", "at quit, write the game's state as JSON to FILE",
                             [](const std::string& v, LaunchOptions& opts, std::string& err) {
                                 namespace fs = std::filesystem;
                                 std::error_code ec;
                                 fs::path file(v);
                                 // A bare name such as "state.json" has an empty parent, which is
                                 // not a directory to the check below, so the current folder
                                 // stands in for it.
                                 fs::path folder = file.parent_path().empty() ? fs::path(".")
                                                                              : file.parent_path();
                                 // "out/" has a folder but no file name and is refused here; "out"
                                 // naming an existing folder is caught by the last check.
                                 if (v.empty() || file.filename().empty()) {
                                     err = "expects a file name";
                                     return false;
                                 }
                                 if (!fs::is_directory(folder, ec)) {
                                     err = "the folder '" + folder.string() + "' does not exist";
                                     return false;
                                 }
                                 if (fs::is_directory(file, ec)) {
                                     err = "'" + v + "' is a folder";
                                     return false;
                                 }
                                 opts.dumpStatePath = v;
                                 return true;
                             }};
        // The save's own checks come later, with the game's keys at hand.
        constexpr const char* kSaveName = "expects a file name, or - for the standard stream";
        o["--export-save"] = {"FILE",
                              "write the save of the data folder to FILE (a JSON file) or, with "
                              "-, its short text form to standard output; then quit",
                              named(&LaunchOptions::exportSavePath, kSaveName)};
        o["--import-save"] = {"FILE",
                              "replace the save of the data folder by the one in FILE (either "
                              "form; - reads standard input), keeping the old one beside it; "
                              "then quit",
                              named(&LaunchOptions::importSavePath, kSaveName)};
        o["--input-script"] = {"FILE", "play the timed input of FILE (see docs/input-script.md)",
                               [](const std::string& v, LaunchOptions& opts, std::string& err) {
                                   // The script is read and parsed during option parsing, so an
                                   // error in it is reported before the game starts. The path is
                                   // kept beside the commands for the log.
                                   tools::InputScriptParse script = tools::LoadInputScript(v);
                                   if (!script.ok) {
                                       err = script.error;
                                       return false;
                                   }
                                   opts.inputScriptPath = v;
                                   opts.inputScript = std::move(script.commands);
                                   return true;
                               }};
        o["--autoplay"] = {"", "a bot plays: collects cash and pays on the cheapest pads",
                           [](const std::string&, LaunchOptions& opts, std::string&) {
                               opts.autoplay = true;
                               return true;
                           }};
        o["--ads"] = {"MODE",
                      "adverts: manual (the advert screen, default), instant (every advert "
                      "watched at once) or never (none loads)",
                      [](const std::string& v, LaunchOptions& opts, std::string& err) {
                          std::optional<engine::AdMode> mode = engine::AdNetwork::ParseMode(v);
                          if (!mode) {
                              err = "expects manual, instant or never, got '" + v + "'";
                              return false;
                          }
                          opts.ads = *mode;
                          return true;
                      }};
        o["--progress"] = {"", "print a progress line (game time, coins, floors) on stderr",
                           [](const std::string&, LaunchOptions& opts, std::string&) {
                               opts.progress = true;
                               return true;
                           }};
        o["--progress-every"] = {
            "S", "a progress line every S seconds of wall time instead of every second",
            [](const std::string& v, LaunchOptions& opts, std::string& err) {
                double d = 0;
                if (!ParseNumber(v, Sign::Positive, d) || d < 0.01 || d > 3600) {
                    err = "expects seconds from 0.01 to 3600, got '" + v + "'";
                    return false;
                }
                // Giving an interval also turns the progress line on, so --progress need not be
                // typed as well.
                opts.progress = true;
                opts.progressEvery = d;
                return true;
            }};
        // Present so that the lookup finds it and the help lists it. Parse handles the name itself
        // and does not call this function.
        o["--help"] = {"", "show this help",
                       [](const std::string&, LaunchOptions&, std::string&) { return true; }};
        return o;
    }();
    return options;
}

}  // namespace

namespace {

// `ok` turns true only at the very end; after an error the options may be partly filled and must
// not be used. --help does not stop the loop, so a bad argument after it still yields an error,
// with showHelp already set.
CommandLineResult Parse(const std::vector<std::string>& args) {
    CommandLineResult result;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::string value;
        bool inlineValue = false;
        // Splits at the first '=' only, so "--log=a=b" gives the value "a=b". The value must be
        // cut out before `name` is shortened.
        if (auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
            inlineValue = true;
        }
        auto it = Options().find(name);
        if (it == Options().end()) {
            result.error = "unknown option '" + args[i] + "' (see --help)";
            return result;
        }
        if (name == "--help") {
            if (inlineValue) {
                result.error = name + " takes no value";
                return result;
            }
            result.showHelp = true;
            continue;
        }
        const Option& opt = it->second;
        // An inline value counts as given even when empty, so "--log=" reaches the option's own
        // check and does not swallow the next argument.
        if (!opt.valueName.empty() && !inlineValue) {
            if (i + 1 >= args.size()) {
                result.error = name + " expects " + opt.valueName;
                return result;
            }
            // Takes the next argument as it stands, which lets "--clock-offset -3600" work, and
            // steps past it so that the loop does not read it as an option.
            value = args[++i];
        } else if (opt.valueName.empty() && inlineValue) {
            result.error = name + " takes no value";
            return result;
        }
        std::string err;
        if (!opt.apply(value, result.options, err)) {
            result.error = name + ": " + err;
            return result;
        }
    }
    const LaunchOptions& o = result.options;
    if (o.clockOffset != 0) {
        // The shifted clock must still be one the game trusts; it starts from the set clock, or
        // from the system clock when none is set.
        const double start = o.clock ? *o.clock : engine::WallClock::NowUnix();
        // For example, --clock 946684800 with --clock-offset -1 gives 946684799, one second before
        // the range begins, and is refused although each option passed alone.
        const double shifted = start + o.clockOffset;
        if (!engine::WallClock::InRange(shifted)) {
            result.error = "--clock-offset: the clock would read " +
                           engine::NumberFormat::General(shifted, 15) +
                           " Unix seconds, outside the years 2000 to 9999 (" + kClockRange + ")";
            return result;
        }
    }
    if (!o.exportSavePath.empty() && !o.importSavePath.empty()) {
        result.error = "--export-save and --import-save cannot be used together";
        return result;
    }
    // MakePlatform dereferences screenshotAt whenever a path is set, so this check is what
    // guarantees it a value.
    if (!o.screenshotPath.empty() && !o.screenshotAt) {
        result.error = "--screenshot needs --at S (the game time of the frame)";
        return result;
    }
    if (o.screenshotPath.empty() && o.screenshotAt) {
        result.error = "--at only applies to --screenshot FILE";
        return result;
    }
    // MakePlatform returns from its headless branch before it requests the screenshot, so the pair
    // would run without taking the picture.
    if (!o.screenshotPath.empty() && o.headless) {
        result.error =
            "--screenshot needs a window; drop --headless (under xvfb-run on a machine without a "
            "display)";
        return result;
    }
    result.ok = true;
    return result;
}

}  // namespace

bool IsPlainNumberText(std::string_view text) {
    // std::isspace is undefined for negative values, which a plain char can hold for bytes above
    // 127, hence the cast.
    auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    // The empty test guards front() and back(). "12" with a line break after it and "1,000" are
    // refused; white space inside the text is left to the number parser.
    return !text.empty() && !space(text.front()) && !space(text.back()) &&
           text.find(',') == std::string_view::npos;
}

// Cleaning the error once here covers every return in Parse, so new messages there can quote raw
// input.
CommandLineResult ParseCommandLine(const std::vector<std::string>& args) {
    CommandLineResult result = Parse(args);
    // The error quotes what was typed; a value holding a line break must still print as the
    // one line the caller shows.
    result.error = engine::log::Printable(result.error);
    return result;
}

std::string CommandLineHelp() {
    std::string out =
        "Usage: gearstack [options]\n       gearstack simulate --help   (the balance "
        "simulation)\n\nGearstack, an idle factory game.\n\nOptions:\n";
    for (auto& [name, opt] : Options()) {
        std::string left = "  " + name + (opt.valueName.empty() ? "" : " " + opt.valueName);
        // Pads the left column to 28 characters: "  --dt S" has 8 and gets 20 spaces. A longer
        // entry is not cut; it keeps the single space added below and pushes its help text to the
        // right.
        if (left.size() < 28) left.append(28 - left.size(), ' ');
        out += left + " " + opt.help + "\n";
    }
    return out;
}
