#pragma once
// The command line of the one binary that plays, tests and simulates.
#include "app/tools/InputScriptParser.h"
#include "engine/ads/AdNetwork.h"
#include "engine/core/Log.h"
#include "engine/store/PrefsBackend.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct LaunchOptions {
    bool headless = false;
    int frames = -1;              // -1: no frame limit
    double seconds = -1;          // -1: no game-time limit
    double dt = 1.0 / 60.0;       // frame delta of headless and screenshot runs
    std::optional<int> seed;      // replaces the start-up seed when given
    std::string assetsDir;        // empty: found from the executable's location
    std::string dataDir;          // empty: $XDG_DATA_HOME/gearstack
    std::optional<double> clock;  // wall clock in Unix seconds
    double clockOffset = 0;
    std::string logFile;
    engine::LogLevel logLevel = engine::LogLevel::Info;
    bool debugMenu = false;  // the developer overlay shows
    bool intro = true;       // the start-up camera move plays before the game runs
    std::vector<double> loseFocusAt;
    std::vector<double> regainFocusAt;
    // Window size in screen coordinates (portrait); headless runs take it as the screen size
    // when it is given.
    int windowWidth = 540;
    int windowHeight = 960;
    bool windowSizeGiven = false;
    std::string screenshotPath;                    // empty: no screenshot
    std::optional<double> screenshotAt;            // game seconds of the frame to capture
    std::string dumpStatePath;                     // empty: no state dump at quit
    std::string inputScriptPath;                   // empty: no scripted input
    std::vector<tools::InputCommand> inputScript;  // parsed from inputScriptPath
    bool autoplay = false;                         // the bot plays
    engine::AdMode ads = engine::AdMode::Manual;   // how the simulated advert network behaves
    bool progress = false;     // a progress line on stderr, once a second of wall time
    double progressEvery = 1;  // wall seconds between two progress lines
    // The bot also runs the interface errands (next world, research); set by `simulate`.
    bool autoplayErrands = false;
    // Instead of playing: write the save to this file ("-": standard output) or read one from
    // it into the data folder.
    std::string exportSavePath;
    std::string importSavePath;
    // The store lives in memory only, starting with these entries (the import's check boots the
    // game so); nothing is written to the data folder.
    bool memoryStore = false;
    std::vector<engine::PrefsEntry> memoryStoreEntries;
};

struct CommandLineResult {
    bool ok = false;
    bool showHelp = false;
    std::string error;  // one line naming the problem when !ok
    LaunchOptions options;
};

CommandLineResult ParseCommandLine(const std::vector<std::string>& args);
/// Whether a command-line value may be read as a number: nothing around it (no white space or
/// line break) and no group separators. The number parser itself accepts both, as en-US text.
bool IsPlainNumberText(std::string_view text);
std::string CommandLineHelp();
