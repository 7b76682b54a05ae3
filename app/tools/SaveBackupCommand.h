#pragma once
// `gearstack --export-save FILE` and `--import-save FILE`: the save of the data folder written
// out, or replaced by one read in, without playing. An import is checked in full against the
// keys and ranges of this build (the game is booted in memory, over the imported save, to learn
// them) before the data folder is touched; a refusal exits 2 with one line.
#include "app/CommandLine.h"
#include "engine/store/SaveArchive.h"
#include "framework/core/SaveSchema.h"

#include <string>
#include <vector>

namespace tools {

/// Runs the export or the import the options ask for; returns the process exit code.
int RunSaveBackupCommand(const LaunchOptions& options);

/// Puts a checked save in place in the data folder of `options`, keeping the save it replaces
/// beside it; logs the outcome. False (logged as an error) when the store cannot take it.
bool ApplyImport(const LaunchOptions& options, const engine::SaveArchive& archive);

/// The keys this build keeps and their ranges, as the game declares them when it boots over
/// `entries` in memory. False (with the reason) when the game cannot boot.
bool LearnSaveSchema(const LaunchOptions& options, const std::vector<engine::PrefsEntry>& entries,
                     SaveSchema& out, std::string& error);

}  // namespace tools
