#pragma once
// Process-wide application state: focus, quit, screen, sleep time-out and culture. The app loop
// raises the events; game code only listens and reads.
#include "engine/core/Event.h"

#include <string>

namespace engine {

class Application {
public:
    /// Raised with the new focus state when the application gains or loses focus.
    static Event<bool>& FocusChanged() { return sFocusChanged; }
    /// Raised once when the application quits, before components get OnApplicationQuit.
    static Event<>& Quitting() { return sQuitting; }

    static bool IsFocused() { return sFocused; }
    static bool IsQuitting() { return sIsQuitting; }
    static bool IsHeadless() { return sHeadless; }
    /// Asks the app loop to stop after the current frame.
    static void Quit() { sQuitRequested = true; }
    static bool QuitRequested() { return sQuitRequested; }

    /// The process culture name; number texts always follow en-US whatever is set here, but
    /// the name is kept for code that reports it.
    static void SetCulture(const std::string& name);
    static const std::string& Culture() { return sCulture; }

    // Driven by the app loop.
    static void SetHeadless(bool headless) { sHeadless = headless; }
    static void NotifyFocus(bool focused);
    static void NotifyQuit();
    static void Reset();

private:
    static inline Event<bool> sFocusChanged;
    static inline Event<> sQuitting;
    static inline bool sFocused = true;
    static inline bool sIsQuitting = false;
    static inline bool sQuitRequested = false;
    static inline bool sHeadless = false;
    static inline std::string sCulture = "en-US";
};

/// Screen size in pixels and the sleep time-out (-1 = never sleep).
class Screen {
public:
    static int width() { return sWidth; }
    static int height() { return sHeight; }
    static int sleepTimeout() { return sSleepTimeout; }
    static void SetSleepTimeout(int value);
    static void SetSize(int width, int height) {
        sWidth = width;
        sHeight = height;
    }
    static constexpr int NeverSleep = -1;

private:
    static inline int sWidth = 1080;
    static inline int sHeight = 1920;
    static inline int sSleepTimeout = -2;  // the platform default: the system setting
};

}  // namespace engine
