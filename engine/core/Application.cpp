/*
 * Changes the shared application and screen state and passes focus and quit changes on to
 * listeners.
 */
#include "engine/core/Application.h"

#include <SDL.h>

#include <clocale>
#include <locale>

namespace engine {

void Application::SetCulture(const std::string& name) {
    sState->culture = name;
    // Keep the C library from localising anything either (printf, strtod in libraries).
    std::setlocale(LC_NUMERIC, "C");
    std::locale::global(std::locale::classic());
}

void Application::NotifyFocus(bool focused) {
    if (focused == sState->focused) return;
    // Stored before the listeners run, so one that calls IsFocused sees the new state. Repeated
    // reports of the same focus raise nothing.
    sState->focused = focused;
    sState->focusChanged.Invoke(focused);
}

void Application::NotifyQuit() {
    if (sState->isQuitting) return;
    sState->isQuitting = true;
    sState->quitting.Invoke();
}

void Screen::SetSleepTimeout(int value) {
    sState->sleepTimeout = value;
    if (value == NeverSleep) SDL_DisableScreenSaver();
}

}  // namespace engine
