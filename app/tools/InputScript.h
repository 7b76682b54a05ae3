#pragma once
// A text script of timed player input for tests and tooling (--input-script): taps, drags, keys,
// joystick tilts held for a while, waits and debug-menu entries. The script becomes pointer and
// key events on the engine's input, so the interface, the joystick and the scene receive them
// exactly as they receive a mouse and a keyboard. Format in docs/input-script.md.
#include "app/tools/InputScriptParser.h"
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
