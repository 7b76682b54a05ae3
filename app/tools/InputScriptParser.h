#pragma once
// The text format of timed player input (--input-script): read into commands without touching
// the engine, so anything can check a script (the fuzzer reads untrusted bytes through here).
// Format in docs/input-script.md.
#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tools {

/// One coordinate: screen pixels, or a share of the screen's width or height ("50%").
struct ScriptCoord {
    float value = 0;
    bool percent = false;
};
struct ScriptPoint {
    ScriptCoord x, y;
    /// Screen pixels (origin top-left, y down) on a screen of the given size.
    engine::Vector2 Resolve(int screenWidth, int screenHeight) const;
};

struct InputCommand {
    enum class Kind { Press, Move, Release, Tap, Drag, Key, Joystick, Debug, Clipboard };
    Kind kind = Kind::Tap;
    int line = 0;        // 1-based line of the script
    double at = 0;       // seconds since the run started
    double seconds = 0;  // hold of a tap, length of a drag or a tilt
    ScriptPoint from, to;
    bool hasFrom = false;        // a tilt's own starting point (else the screen's centre)
    engine::Vector2 tilt{0, 0};  // joystick vector, 1 = the rim, y up
    engine::KeyCode key = engine::KeyCode::None;
    bool down = false;
    std::string label;  // debug-menu entry, or the file a clipboard line copies
};

struct InputScriptParse {
    bool ok = false;
    std::string error;                   // "line N: ..." when !ok
    std::vector<InputCommand> commands;  // in time order
};

InputScriptParse ParseInputScript(std::string_view text);
/// Reads and parses a file; a file that cannot be read is an error naming it.
InputScriptParse LoadInputScript(const std::filesystem::path& file);
/// The key a script names ("w", "up", "space", "f1", ...), or None.
engine::KeyCode KeyByName(std::string_view name);

}  // namespace tools
