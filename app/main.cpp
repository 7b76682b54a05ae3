/*
 * Picks one of the program's modes from the arguments and returns its exit code; a parse error
 * returns 2.
 */
#include "app/CommandLine.h"
#include "app/Game.h"
#include "app/tools/SaveBackupCommand.h"
#include "app/tools/SimulateCommand.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    // Matched only as the first argument and before parsing, so the simulator's own options never
    // reach ParseCommandLine.
    if (!args.empty() && args.front() == "simulate")
        return tools::RunSimulateCommand({args.begin() + 1, args.end()});
    CommandLineResult parsed = ParseCommandLine(args);
    if (!parsed.ok) {
        std::fprintf(stderr, "gearstack: %s\n", parsed.error.c_str());
        return 2;
    }
    if (parsed.showHelp) {
        std::fputs(CommandLineHelp().c_str(), stdout);
        return 0;
    }
    // Either path is enough to skip the game.
    if (!parsed.options.exportSavePath.empty() || !parsed.options.importSavePath.empty())
        return tools::RunSaveBackupCommand(parsed.options);
    return RunGame(parsed.options);
}
