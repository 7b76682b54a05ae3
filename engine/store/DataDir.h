#pragma once
// The folder that holds the player's saves (the prefs store, analytics): `--data-dir`, by
// default $XDG_DATA_HOME/gearstack.
#include <filesystem>
#include <string>

namespace engine {

class DataDir {
public:
    /// $XDG_DATA_HOME/gearstack, or ~/.local/share/gearstack when XDG_DATA_HOME is unset or not
    /// an absolute path. Empty when no home folder can be found either.
    static std::filesystem::path Default();
    /// Creates the folder and any missing parents, each readable by the owner only. An existing
    /// folder is left as it is. Returns false (and logs why) when it cannot be created.
    static bool Ensure(const std::filesystem::path& dir);
};

}  // namespace engine
