#pragma once
// The application state of the current engine context: focus, quit, screen, sleep time-out and
// culture. The app loop raises the events; game code only listens and reads.
#include "engine/core/EngineState.h"
#include "engine/core/Event.h"

#include <string>

namespace engine {

class Application {
public:
    /// Raised with the new focus state when the application gains or loses focus.
    static Event<bool>& FocusChanged() { return sState->focusChanged; }
    /// Raised once when the application quits, before components get OnApplicationQuit.
    static Event<>& Quitting() { return sState->quitting; }

    static bool IsFocused() { return sState->focused; }
    static bool IsQuitting() { return sState->isQuitting; }
    static bool IsHeadless() { return sState->headless; }
    /// Asks the app loop to stop after the current frame.
    static void Quit() { sState->quitRequested = true; }
    static bool QuitRequested() { return sState->quitRequested; }

    /// The process culture name; number texts always follow en-US whatever is set here, but
    /// the name is kept for code that reports it.
    static void SetCulture(const std::string& name);
    static const std::string& Culture() { return sState->culture; }

    // Driven by the app loop.
    static void SetHeadless(bool headless) { sState->headless = headless; }
    static void NotifyFocus(bool focused);
    static void NotifyQuit();
    /// Focused, not quitting, en-US, for a new engine context.
    static std::unique_ptr<ModuleState> NewContextState() { return sState.InstallFresh(); }

private:
    struct State {
        Event<bool> focusChanged;
        Event<> quitting;
        bool focused = true;
        bool isQuitting = false;
        bool quitRequested = false;
        bool headless = false;
        std::string culture = "en-US";
    };
    static inline StateSlot<State> sState;
};

/// Screen size in pixels and the sleep time-out (-1 = never sleep).
class Screen {
public:
    static int width() { return sState->width; }
    static int height() { return sState->height; }
    static int sleepTimeout() { return sState->sleepTimeout; }
    static void SetSleepTimeout(int value);
    static void SetSize(int width, int height) {
        sState->width = width;
        sState->height = height;
    }
    static constexpr int NeverSleep = -1;
    /// The default size and time-out, for a new engine context.
    static std::unique_ptr<ModuleState> NewContextState() { return InstallFreshState(sState); }

private:
    struct State {
        int width = 1080;
        int height = 1920;
        int sleepTimeout = -2;  // the platform default: the system setting
    };
    static State sDefault;
    static inline State* sState = &sDefault;
};

inline constinit Screen::State Screen::sDefault;

}  // namespace engine
