#pragma once
// The clipboard the player copies to and pastes from: the system's on the desktop (SDL), the
// page's in the browser, and the process's own when there is no window (headless runs, tests,
// the bot), so every caller takes the same path everywhere.
#include "engine/core/EngineState.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {

class Clipboard {
public:
    /// Puts the text on the clipboard; `done` hears whether it took it: on the desktop before
    /// this returns, in the browser once the page has the answer (it may refuse a page that
    /// was not allowed to write).
    static void SetText(const std::string& text, std::function<void(bool)> done = {});
    /// Asks for the clipboard's text; `done` gets it, or nothing when the clipboard is empty or
    /// may not be read. On the desktop it runs before this returns; in the browser once the
    /// page has the answer (the player may be asked to allow it first).
    static void RequestText(std::function<void(std::optional<std::string>)> done);

    /// A clipboard of the process's own, empty, for a new engine context.
    static std::unique_ptr<ModuleState> NewContextState();
};

/// Files handed over to the player outside the game's own folder: the browser's download and
/// file picker. The desktop has neither (its files live in the data folder).
class FileTransfer {
public:
    /// Whether Pick can show a picker here.
    static bool CanPick();
    /// Offers the text as a file to save (a download in the browser); false where there is none.
    static bool Offer(const std::string& fileName, const std::string& text);
    /// Lets the player choose a file; `done` gets its contents, or nothing when no file was
    /// chosen or it could not be read.
    static void Pick(std::function<void(std::optional<std::string>)> done);
};

}  // namespace engine
