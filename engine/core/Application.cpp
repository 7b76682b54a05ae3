#include "engine/core/Application.h"

#include <SDL.h>

#include <clocale>
#include <locale>

namespace engine {

void Application::SetCulture(const std::string& name) {
    sCulture = name;
    // Keep the C library from localising anything either (printf, strtod in libraries).
    std::setlocale(LC_NUMERIC, "C");
    std::locale::global(std::locale::classic());
}

void Application::NotifyFocus(bool focused) {
    if (focused == sFocused) return;
    sFocused = focused;
    sFocusChanged.Invoke(focused);
}

void Application::NotifyQuit() {
    if (sIsQuitting) return;
    sIsQuitting = true;
    sQuitting.Invoke();
}

void Application::Reset() {
    sFocusChanged.Clear();
    sQuitting.Clear();
    sFocused = true;
    sIsQuitting = false;
    sQuitRequested = false;
}

void Screen::SetSleepTimeout(int value) {
    sSleepTimeout = value;
    if (value == NeverSleep) SDL_DisableScreenSaver();
}

}  // namespace engine
