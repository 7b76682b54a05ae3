/*
 * Feeds pointer, scroll and key events to the static Input state, runs frames, and checks what
 * game code would read in each. Events are fed between frames and become visible in the next one.
 * Presses and releases of one pointer or key queue up and show one per frame, while moves and
 * scroll steps merge into a single frame. The scripted tests feed the same state from a timeline,
 * so frame length decides which steps land together.
 */
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "support/SceneFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Input;
using engine::KeyCode;
using engine::PointerPhase;
using engine::Vector2;

class InputTest : public testsupport::SceneFixture {
protected:
    // One letter per frame: D down this frame, H held, U released this frame, - idle.
    std::string PointerTrace(int frames) {
        std::string out;
        for (int i = 0; i < frames; ++i) {
            RunFrames(1);
            // Down and up are asked before held, so a frame that counts as both is written as its
            // transition.
            out += Input::GetPointerDown() ? 'D'
                   : Input::GetPointerUp() ? 'U'
                   : Input::GetPointer()   ? 'H'
                                           : '-';
        }
        return out;
    }
};

TEST_F(InputTest, PointerTransitionsAreSeenOnePerFrame) {
    struct Case {
        const char* what;
        std::vector<PointerPhase> fedBeforeFirstFrame;
        std::string trace;
    } cases[] = {
        {"press only", {PointerPhase::Down}, "DHH"},
        {"press and release in one frame stay a tap",
         {PointerPhase::Down, PointerPhase::Up},
         "DU-"},
        {"two taps in one frame are both seen",
         {PointerPhase::Down, PointerPhase::Up, PointerPhase::Down, PointerPhase::Up},
         "DUDU-"},
        {"stray release", {PointerPhase::Up}, "---"},
        {"a repeated press does not re-trigger", {PointerPhase::Down, PointerPhase::Down}, "DHH"},
    };
    for (auto& c : cases) {
        // Each case needs a fresh engine: "press only" never releases, and its held pointer would
        // leak into the next trace.
        NewEngine();
        for (PointerPhase p : c.fedBeforeFirstFrame) Input::FeedPointer(p, {10, 20});
        // The length of the expected trace sets how many frames run, so trailing dashes or H
        // letters also prove that nothing further happens.
        EXPECT_EQ(PointerTrace(static_cast<int>(c.trace.size())), c.trace) << c.what;
    }
}

// The last argument of FeedPointer is the finger. Finger 3 presses first and owns the pointer
// until it lifts; the press, move and release of finger 4 leave position and state alone.
TEST_F(InputTest, OnlyTheFirstFingerDrivesThePointer) {
    Input::FeedPointer(PointerPhase::Down, {100, 100}, 3);
    Input::FeedPointer(PointerPhase::Down, {900, 900}, 4);
    Input::FeedPointer(PointerPhase::Move, {950, 950}, 4);
    RunFrames(1);
    EXPECT_TRUE(Input::GetPointerDown());
    EXPECT_EQ(Input::pointerPosition(), Vector2(100, 100));

    Input::FeedPointer(PointerPhase::Up, {950, 950}, 4);
    Input::FeedPointer(PointerPhase::Move, {120, 90}, 3);
    RunFrames(1);
    EXPECT_TRUE(Input::GetPointer()) << "lifting the second finger releases nothing";
    EXPECT_EQ(Input::pointerPosition(), Vector2(120, 90));
    // The delta spans one frame: (120, 90) minus (100, 100) is (20, -10).
    EXPECT_EQ(Input::pointerDelta(), Vector2(20, -10));

    // A release carries a position too, and the pointer ends there without a separate move.
    Input::FeedPointer(PointerPhase::Up, {130, 80}, 3);
    RunFrames(1);
    EXPECT_TRUE(Input::GetPointerUp());
    EXPECT_EQ(Input::pointerPosition(), Vector2(130, 80));
}

TEST_F(InputTest, HoverMovesThePointerAndScrollLastsOneFrame) {
    Input::FeedPointer(PointerPhase::Move, {5, 6});
    Input::FeedScroll(1.5f);
    // Scroll fed within one frame adds up: 1.5 - 0.5 = 1. The next frame starts again from 0.
    Input::FeedScroll(-0.5f);
    RunFrames(1);
    EXPECT_FALSE(Input::GetPointer());
    EXPECT_EQ(Input::pointerPosition(), Vector2(5, 6));
    EXPECT_FLOAT_EQ(Input::scrollDelta(), 1.f);
    RunFrames(1);
    EXPECT_FLOAT_EQ(Input::scrollDelta(), 0.f);
    EXPECT_EQ(Input::pointerDelta(), Vector2(0, 0));
}

TEST_F(InputTest, KeysReportDownHeldAndUp) {
    Input::FeedKey(KeyCode::Space, true);
    Input::FeedKey(KeyCode::A, true);
    RunFrames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(KeyCode::A));
    EXPECT_FALSE(Input::GetKey(KeyCode::B));
    // Release and press arrive in the same frame. Only the release is taken, so Space reads as up
    // and not held now, and as newly pressed one frame later.
    Input::FeedKey(KeyCode::Space, false);
    Input::FeedKey(KeyCode::Space, true);  // a second press waits for the next frame
    RunFrames(1);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(KeyCode::A));
    // A was fed once and never released: it stays held, but its down state lasted one frame only.
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::A));
    RunFrames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_FALSE(Input::GetKey(KeyCode::None));
}

TEST_F(InputTest, OverInterfaceIsAskedOfTheInstalledPredicate) {
    EXPECT_FALSE(Input::IsPointerOverUI()) << "nothing is over the interface without a toolkit";
    // The predicate receives the pointer position, so y = 100 is over the interface and y = 1000
    // is not.
    Input::SetPointerOverUIPredicate([](Vector2 p) { return p.y < 200; });
    Input::FeedPointer(PointerPhase::Move, {500, 100});
    RunFrames(1);
    EXPECT_TRUE(Input::IsPointerOverUI());
    Input::FeedPointer(PointerPhase::Move, {500, 1000});
    RunFrames(1);
    EXPECT_FALSE(Input::IsPointerOverUI());
}

TEST_F(InputTest, ScriptFeedsItsStepsInTheFrameTheyFallDue) {
    engine::ScriptedInput script;
    // Tap takes start time, position and hold time. Drag takes start time, both ends, duration and
    // number of moves, so this one moves to (50, 25) at 0.25 s and to (100, 50) at 0.3 s, where it
    // also releases.
    script.Tap(0.05, {10, 10}, 0.05).Drag(0.2, {0, 0}, {100, 50}, 0.1, 2);
    // The key falls due before the drag although it is added after it; Finished() below needs this
    // step to be consumed as well.
    script.Key(0.05, KeyCode::Escape, true);
    script.Start();
    // Frames of 1/60 s: the tap presses in frame 3 (t = 0.05) and releases in frame 6; the drag
    // presses in frame 12 (t = 0.2) and releases in frame 18.
    std::string trace = PointerTrace(24);
    EXPECT_EQ(trace, "--DHHU-----DHHHHHU------");
    EXPECT_TRUE(script.Finished());
    EXPECT_EQ(Input::pointerPosition(), Vector2(100, 50));
}

TEST_F(InputTest, ScriptStepsInTheMiddleOfADragAreExact) {
    engine::ScriptedInput script;
    script.Drag(0.0, {0, 0}, {100, 50}, 0.1, 2);
    script.Start();
    // Frames of 0.05 s: the press and the half-way move fall in the first frame, the last move
    // and the release in the second.
    RunFrames(1, 0.05);
    EXPECT_TRUE(Input::GetPointerDown());
    // Moves do not wait for a frame of their own: the press at (0, 0) and the first move are both
    // visible in this frame.
    EXPECT_EQ(Input::pointerPosition(), Vector2(50, 25));
    RunFrames(1, 0.05);
    EXPECT_TRUE(Input::GetPointerUp());
    EXPECT_EQ(Input::pointerPosition(), Vector2(100, 50));
    // Measured from the frame before, at (50, 25), not from the start of the drag.
    EXPECT_EQ(Input::pointerDelta(), Vector2(50, 25));
    EXPECT_TRUE(script.Finished());
    script.Stop();
    EXPECT_FALSE(script.IsRunning());
}

}  // namespace
