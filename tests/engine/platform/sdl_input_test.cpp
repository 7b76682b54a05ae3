/*
 * Checks how SDL events turn into pointer, key and scroll state. The events are built by hand and
 * passed straight to FeedSdlInputEvent, without SDL's own queue, and the state is read after
 * RunFrames has let them take effect. The test is one continuous sequence: the mouse button
 * pressed at the start is still held through the middle checks, so the order of the steps matters.
 */
#include "engine/input/Input.h"
#include "engine/platform/SdlInput.h"
#include "support/SceneFixture.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

using engine::Input;
using engine::Vector2;

class SdlInputTest : public testsupport::SceneFixture {
protected:
    // SDL_Event is a union, so the fields set through e.button suit button events only.
    static SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.which = which;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    static SDL_Event Finger(Uint32 type, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = 7;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    static SDL_Event Key(Uint32 type, SDL_Keycode key, int repeat = 0) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = key;
        e.key.repeat = static_cast<Uint8>(repeat);
        return e;
    }
};

TEST_F(SdlInputTest, MouseFingersWheelAndKeysReachTheInput) {
    engine::FeedSdlInputEvent(Mouse(SDL_MOUSEBUTTONDOWN, 10, 20));
    engine::FeedSdlInputEvent(Key(SDL_KEYDOWN, SDLK_UP));
    engine::FeedSdlInputEvent(Key(SDL_KEYDOWN, SDLK_F3));
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.preciseY = 2.f;
    engine::FeedSdlInputEvent(wheel);
    RunFrames(1);
    EXPECT_TRUE(Input::GetPointerDown());
    EXPECT_EQ(Input::pointerPosition(), Vector2(10, 20));
    EXPECT_TRUE(Input::GetKeyDown(engine::KeyCode::UpArrow));
    EXPECT_TRUE(Input::GetKey(engine::KeyCode::F3));
    EXPECT_FLOAT_EQ(Input::scrollDelta(), 2.f);

    // The touch screen's emulated mouse is ignored; a key repeat is no new press.
    engine::FeedSdlInputEvent(Mouse(SDL_MOUSEBUTTONUP, 500, 500, SDL_TOUCH_MOUSEID));
    engine::FeedSdlInputEvent(Key(SDL_KEYUP, SDLK_UP));
    // Were this repeat taken as a press, UpArrow would be held again and the GetKey check one
    // frame later would fail.
    engine::FeedSdlInputEvent(Key(SDL_KEYDOWN, SDLK_UP, 1));
    RunFrames(1);
    EXPECT_TRUE(Input::GetPointer());
    EXPECT_TRUE(Input::GetKeyUp(engine::KeyCode::UpArrow));
    RunFrames(1);
    EXPECT_FALSE(Input::GetKey(engine::KeyCode::UpArrow));

    engine::FeedSdlInputEvent(Mouse(SDL_MOUSEBUTTONUP, 12, 22));
    engine::FeedSdlInputEvent(Finger(SDL_FINGERDOWN, 0.5f, 0.25f));
    // The mouse release and the finger press were fed together but take effect one after the
    // other, so the press shows in the second frame.
    RunFrames(2);
    EXPECT_TRUE(Input::GetPointerDown()) << "the finger presses once the mouse is up";
    // On a 1080 x 1920 screen, 0.5 x 1080 = 540 and 0.25 x 1920 = 480.
    EXPECT_EQ(Input::pointerPosition(), Vector2(540, 480)) << "fingers are fractions of the screen";
}

}  // namespace
