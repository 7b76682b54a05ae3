/*
 * Translates single SDL events into calls on Input, keeping no state of its own between events.
 * FeedSdlInputEvent picks the branch by event type, and the helpers above it convert what SDL
 * reports into the engine's terms: positions into screen pixels, finger ids into pointer ids, key
 * codes into KeyCode. Both position helpers read Screen's size at the moment of the event, so that
 * size must be up to date before events are fed. Events of other types are ignored.
 */
#include "engine/platform/SdlInput.h"

#include "engine/core/Application.h"
#include "engine/input/Input.h"

#include <SDL.h>

namespace engine {

namespace {

// SDL reports mouse positions in window points; the screen is measured in drawable pixels.
Vector2 MousePixels(int x, int y, uint32_t windowId) {
    // The lookup gives null for an id that matches no window. The sizes then stay 0 and the scale
    // falls back to 1, which also avoids a division by zero. With a window 540 points wide and a
    // screen 1080 pixels wide, sx is 2 and x = 100 becomes 200.
    SDL_Window* window = SDL_GetWindowFromID(windowId);
    int ww = 0, wh = 0;
    if (window) SDL_GetWindowSize(window, &ww, &wh);
    float sx = ww > 0 ? static_cast<float>(Screen::width()) / static_cast<float>(ww) : 1.f;
    float sy = wh > 0 ? static_cast<float>(Screen::height()) / static_cast<float>(wh) : 1.f;
    return {static_cast<float>(x) * sx, static_cast<float>(y) * sy};
}

Vector2 FingerPixels(float x, float y) {
    return {x * static_cast<float>(Screen::width()), y * static_cast<float>(Screen::height())};
}

// Finger ids are 64-bit; keep them apart from the mouse (0) in the pointer's int id.
int FingerId(SDL_FingerID id) {
    // The mask keeps the low 30 bits, so the result lies between 1 and 2^30: it fits a positive
    // int, and even finger id 0 becomes 1 instead of the mouse's 0.
    return 1 + static_cast<int>(id & 0x3fffffff);
}

KeyCode ToKeyCode(SDL_Keycode key) {
    // SDL's codes for these keys are their ASCII characters, and the cast relies on KeyCode using
    // the same values.
    if ((key >= 'a' && key <= 'z') || (key >= '0' && key <= '9')) return static_cast<KeyCode>(key);
    switch (key) {
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_RETURN:
            return KeyCode::Return;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:  // Android's back key
            return KeyCode::Escape;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_DELETE:
            return KeyCode::Delete;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        case SDLK_LALT:
            return KeyCode::LeftAlt;
        case SDLK_RALT:
            return KeyCode::RightAlt;
        default:
            break;
    }
    // F1 to F12 are consecutive in SDL, and KeyCode must number them consecutively too: F3 is two
    // past SDLK_F1 and so two past KeyCode::F1.
    if (key >= SDLK_F1 && key <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    return KeyCode::None;
}

}  // namespace

void FeedSdlInputEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches also arrive as emulated mouse events; the finger events carry them.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            Input::FeedPointer(
                e.type == SDL_MOUSEBUTTONDOWN ? PointerPhase::Down : PointerPhase::Up,
                MousePixels(e.button.x, e.button.y, e.button.windowID));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            Input::FeedPointer(PointerPhase::Move,
                               MousePixels(e.motion.x, e.motion.y, e.motion.windowID));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            PointerPhase phase = e.type == SDL_FINGERDOWN ? PointerPhase::Down
                                 : e.type == SDL_FINGERUP ? PointerPhase::Up
                                                          : PointerPhase::Move;
            Input::FeedPointer(phase, FingerPixels(e.tfinger.x, e.tfinger.y),
                               FingerId(e.tfinger.fingerId));
            break;
        }
        case SDL_MOUSEWHEEL:
            Input::FeedScroll(e.wheel.preciseY);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // A held key makes SDL send repeated key-down events; dropping them leaves one press
            // and one release.
            if (e.key.repeat) break;
            if (KeyCode k = ToKeyCode(e.key.keysym.sym); k != KeyCode::None)
                Input::FeedKey(k, e.type == SDL_KEYDOWN);
            break;
        default:
            break;
    }
}

}  // namespace engine
