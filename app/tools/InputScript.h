#pragma once
// A text script of timed player input for tests and tooling (--input-script): taps, drags, keys,
// joystick tilts held for a while, waits and debug-menu entries. The script becomes pointer and
// key events on the engine's input, so the interface, the joystick and the scene receive them
// exactly as they receive a mouse and a keyboard. Format in docs/input-script.md.
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"
#include "engine/input/ScriptedInput.h"

#include <deque>
#include <filesystem>
#include <memory>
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
    enum class Kind { Press, Move, Release, Tap, Drag, Key, Joystick, Debug };
    Kind kind = Kind::Tap;
    int line = 0;        // 1-based line of the script
    double at = 0;       // seconds since the run started
    double seconds = 0;  // hold of a tap, length of a drag or a tilt
    ScriptPoint from, to;
    bool hasFrom = false;        // a tilt's own starting point (else the screen's centre)
    engine::Vector2 tilt{0, 0};  // joystick vector, 1 = the rim, y up
    engine::KeyCode key = engine::KeyCode::None;
    bool down = false;
    std::string label;  // debug-menu entry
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

/// Plays commands from the app loop's input phase.
class InputScriptPlayer {
public:
    explicit InputScriptPlayer(std::vector<InputCommand> commands);
    ~InputScriptPlayer();
    InputScriptPlayer(const InputScriptPlayer&) = delete;
    InputScriptPlayer& operator=(const InputScriptPlayer&) = delete;

    void Start();
    void Stop();
    /// Every command has been played and every event fed.
    bool Finished() const;
    /// Plays what is due at `now`: called by the input-phase hook with the unscaled time.
    void Update(double now);

private:
    void Schedule(const InputCommand& c);
    void RunDebugEntries();

    std::vector<InputCommand> mCommands;
    size_t mNext = 0;
    engine::ScriptedInput mEvents;
    // Debug entries wait here until the menu has been registered.
    std::deque<const InputCommand*> mPendingDebug;
    engine::Subscription mHook;
};

/// The joystick's reach in screen pixels, as a drag sees it.
float JoystickReachOnScreen();

}  // namespace tools
