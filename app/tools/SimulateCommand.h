#pragma once
// `gearstack simulate --hours H --strategy active|idle|returning --seed N --report DIR`: plays
// the real game headless for H simulated hours and writes DIR/timeline.csv,
// DIR/milestones.json and DIR/report.html (plots drawn by tools/report/make_report.py).
#include <string>
#include <vector>

namespace tools {

/// Runs the command for the arguments after "simulate"; returns the process exit code.
int RunSimulateCommand(const std::vector<std::string>& args);

/// The help text of the command.
std::string SimulateHelp();

}  // namespace tools
