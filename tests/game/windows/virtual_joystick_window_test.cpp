/*
 * Drives the joystick window with simulated touches and key presses, then compares its public
 * state with worked values. The fixture opens the window and records each OnMoving call in a list,
 * so a test can check both the joystick's fields and what its listeners were told. Pointer tests
 * press, move and release in canvas units, and each case lets go before the next begins because
 * the window carries its drag state between them. Later tests cover what may interrupt or replace
 * a drag: another interface element, an opening window and the keyboard.
 */
#include "GameWindowFixture.h"
#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "framework/ui/UIRootTwoD.h"
#include "framework/ui/WindowMgr.h"
#include "game/windows/MsgTipWindow.h"
#include "game/windows/VirtualJoystickWindow.h"

#include <gtest/gtest.h>

#include <vector>

using engine::Vector2;
using Vornex::UI::UIRootTwoD;
using Vornex::UI::WindowMgr;

namespace {

// The shipped joystick template, open on a fresh interface root as the launcher leaves it.
// Points are in canvas units (1080 x 1920), which are also the joystick window's units.
class VirtualJoystickTest : public testsupport::GameWindowFixture {
protected:
    // A fatal assertion in SetUp makes GoogleTest skip the test body, so the tests can use joy and
    // its two rectangles without checking them again. The handler is added after the window opens,
    // so events holds nothing reported during opening.
    void SetUp() override {
        GameWindowFixture::SetUp();
        WindowMgr::Instance().OpenWindow<VirtualJoystickWindow>();
        joy = VirtualJoystickWindow::Instance();
        ASSERT_TRUE(joy && joy->_bgRectTrans && joy->_handleRectTrans);
        movedId = joy->OnMoving.Add([this](bool pressed, bool moving, Vector2 dir) {
            events.push_back({pressed, moving, dir});
        });
        RunFrames(1);
    }
    // Presses at `from` and drags to `to`, passing a far point first so the drag has begun
    // whatever the distance.
    void PressAndDrag(Vector2 from, Vector2 to) {
        PressAt(from);
        MoveTo(from + Vector2(300, 300));
        MoveTo(to);
    }
    // Reads the canvas group on the ring's own object, which must exist because the result of
    // GetComponent is used unchecked. Tests compare it with _hideAlpha and _showAlpha.
    float BgAlpha() const {
        return joy->_bgRectTrans->gameObject()->GetComponent<engine::CanvasGroup>()->alpha();
    }

    // One OnMoving call, with the fields in the order of the handler's arguments.
    struct Moved {
        bool pressed, moving;
        Vector2 dir;
    };
    VirtualJoystickWindow* joy = nullptr;
    std::vector<Moved> events;
    // Declared after events, so it is destroyed first, before the vector that its handler appends
    // to.
    engine::Subscription movedId;
};

// More than 64 units from every edge, so the ring lands exactly under the press and offsets can be
// measured from this point without any edge correction.
constexpr Vector2 kCentre{540, 800};

TEST_F(VirtualJoystickTest, DirectionAndMagnitudeAreClampedToTheRing) {
    struct Case {
        Vector2 offset;
        bool moving;
        Vector2 moveDir;
        Vector2 handleOffset;
    };
    // MoveDir is the offset divided by the 128-unit reach, with its length capped at 1, and the
    // knob sits at MoveDir times 128. The last case has length 500, giving the direction (-0.6,
    // 0.8) and a knob at (-76.8, 102.4). The cap applies to the length and not to each axis, so
    // the angle survives.
    const Case cases[] = {
        {{5, 0}, false, {5.f / 128, 0}, {5, 0}},  // inside the dead zone: not moving yet
        {{64, 0}, true, {0.5f, 0}, {64, 0}},
        {{0, -96}, true, {0, -0.75f}, {0, -96}},
        {{256, 0}, true, {1, 0}, {128, 0}},  // past the ring: the knob stays on the rim
        {{-300, 400}, true, {-0.6f, 0.8f}, {-76.8f, 102.4f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.offset.x << "," << c.offset.y);
        // The detour through (300, 300) lies past the rim, so the dead zone case also shows that
        // coming back near the centre stops the movement.
        PressAndDrag(kCentre, kCentre + c.offset);
        EXPECT_EQ(joy->mIsMove, c.moving);
        EXPECT_NEAR(joy->MoveDir.x, c.moveDir.x, 1e-3f);
        EXPECT_NEAR(joy->MoveDir.y, c.moveDir.y, 1e-3f);
        // Inside the dead zone the two vectors differ: MoveDir still reports the small tilt of 5 /
        // 128, while mMoveSpeed stays zero.
        Vector2 speed = c.moving ? c.moveDir : Vector2(0, 0);
        EXPECT_NEAR(joy->mMoveSpeed.x, speed.x, 1e-3f);
        EXPECT_NEAR(joy->mMoveSpeed.y, speed.y, 1e-3f);
        Vector2 handle = joy->_handleRectTrans->anchoredPosition() - kCentre;
        EXPECT_NEAR(handle.x, c.handleOffset.x, 1e-2f);
        EXPECT_NEAR(handle.y, c.handleOffset.y, 1e-2f);
        EXPECT_NEAR(glm::length(joy->_bgRectTrans->anchoredPosition() - kCentre), 0, 1e-2f)
            << "the ring stays where the finger landed";
        // Only the last event is compared, since the detour reports movement of its own and the
        // list is not cleared between cases.
        ASSERT_FALSE(events.empty());
        EXPECT_TRUE(events.back().pressed);
        EXPECT_EQ(events.back().moving, c.moving);
        ReleaseAt(kCentre + c.offset);
    }
}

TEST_F(VirtualJoystickTest, AFollowingRingIsPulledAlongAndRecentresWhenTheFingerRests) {
    joy->IsFollowHandle(true);
    joy->ResetCenterAfterSecs(0.5f);
    // Moves straight to the target instead of using PressAndDrag, because a following ring would
    // be pulled along by the detour and come to rest elsewhere.
    PressAt(kCentre);
    MoveTo(kCentre + Vector2(300, 0));
    // With the finger at x = 840 the ring's centre should be at 840 - 128 = 712, which leaves the
    // tilt at full length.
    Vector2 bg = joy->_bgRectTrans->anchoredPosition();
    EXPECT_NEAR(bg.x, kCentre.x + 300 - 128, 0.5f) << "the ring trails the knob by its reach";
    EXPECT_NEAR(bg.y, kCentre.y, 0.5f);
    EXPECT_NEAR(glm::length(joy->MoveDir), 1, 1e-3f);

    // Sixty frames are about one second, twice the 0.5 s delay set above. Afterwards ring and knob
    // share the same position.
    RunFrames(60);  // the finger rests past the re-centre delay
    EXPECT_EQ(joy->_bgRectTrans->anchoredPosition(), joy->_handleRectTrans->anchoredPosition());
}

// The window stays open throughout, so hiding is a matter of the ring's alpha. The release must
// also send a final event with a zero direction, or a listener that keeps the last direction would
// go on moving.
TEST_F(VirtualJoystickTest, ReleaseClearsTheMovementAndHidesTheJoystick) {
    EXPECT_FLOAT_EQ(BgAlpha(), joy->_hideAlpha) << "hidden until pressed";
    PressAndDrag(kCentre, kCentre + Vector2(100, 0));
    EXPECT_TRUE(joy->mIsMove);
    EXPECT_FLOAT_EQ(BgAlpha(), joy->_showAlpha);

    ReleaseAt(kCentre + Vector2(100, 0));
    EXPECT_FALSE(joy->mIsMove);
    EXPECT_EQ(joy->mMoveSpeed, Vector2(0, 0));
    EXPECT_EQ(joy->MoveDir, Vector2(0, 0));
    EXPECT_FLOAT_EQ(BgAlpha(), joy->_hideAlpha);
    ASSERT_FALSE(events.empty());
    EXPECT_FALSE(events.back().pressed);
    EXPECT_FALSE(events.back().moving);
    EXPECT_EQ(events.back().dir, Vector2(0, 0));
}

TEST_F(VirtualJoystickTest, APressNearAnEdgeKeepsTheRingInside) {
    // The ring's centre keeps (128 / 2) units from every edge with the default radius and scale.
    struct Case {
        Vector2 press, bg;
    };
    // Each axis is limited on its own. A press at (1076, 1916) gives 1080 - 64 = 1016 and 1920 -
    // 64 = 1856, while (30, 900) shifts only x. The last press is far from the edges and stays
    // put.
    const Case cases[] = {
        {{10, 10}, {64, 64}},
        {{1076, 1916}, {1016, 1856}},
        {{30, 900}, {64, 900}},
        {{540, 960}, {540, 960}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.press.x << "," << c.press.y);
        PressAt(c.press);
        Vector2 bg = joy->_bgRectTrans->anchoredPosition();
        EXPECT_NEAR(bg.x, c.bg.x, 0.5f);
        EXPECT_NEAR(bg.y, c.bg.y, 0.5f);
        ReleaseAt(c.press);
    }
}

TEST_F(VirtualJoystickTest, APressOnAnotherInterfaceElementDoesNotStartADrag) {
    // A button of the main display, above the joystick on the same layer.
    engine::GameObject* button =
        testsupport::MakePanel("Button", root->normalCanvas->gameObject(), {.size = {300, 300}});
    // Counts taps across both gestures. A final value of 1 means the drag that began on the button
    // added no click.
    int clicks = 0;
    button->AddComponent<engine::Button>()->onClick().AddPermanent([&] { ++clicks; });
    RunFrames(1);

    PressAndDrag({540, 960}, {540 + 200, 960});
    EXPECT_FALSE(joy->mIsMove);
    EXPECT_TRUE(events.empty());
    EXPECT_FLOAT_EQ(BgAlpha(), joy->_hideAlpha);
    ReleaseAt({740, 960});

    ClickAt({540, 960});
    EXPECT_EQ(clicks, 1) << "the button still takes its taps";
    EXPECT_TRUE(events.empty());
}

// Follows a single touch through the opening and closing of a toast. Once the toast has ended the
// drag, the finger still on the screen must stay without effect until it is lifted and pressed
// again.
TEST_F(VirtualJoystickTest, AWindowOpeningDuringADragReleasesIt) {
    PressAndDrag(kCentre, kCentre + Vector2(0, 100));
    ASSERT_TRUE(joy->mIsMove);

    // A long display time keeps the toast from closing by itself, so the test decides when the
    // joystick is blocked. It also applies to the second toast below.
    MsgTipWindow::Instance()->closeTime = 100;
    MsgTipWindow::Instance()->ShowTip("Not enough coins");
    RunFrames(1);
    EXPECT_FALSE(joy->mIsMove) << "released at once";
    EXPECT_EQ(joy->mMoveSpeed, Vector2(0, 0));
    EXPECT_FLOAT_EQ(BgAlpha(), joy->_hideAlpha);
    ASSERT_FALSE(events.empty());
    EXPECT_FALSE(events.back().pressed);

    MoveTo(kCentre + Vector2(100, 0));
    EXPECT_FALSE(joy->mIsMove) << "the drag it ended does not steer";
    WindowMgr::Instance().CloseWindow<MsgTipWindow>();
    RunFrames(1);
    MoveTo(kCentre + Vector2(0, -100));
    EXPECT_FALSE(joy->mIsMove) << "not even after the window closes";
    // Ends the old touch, so the presses that follow are new ones.
    ReleaseAt(kCentre + Vector2(0, -100));

    MsgTipWindow::Instance()->ShowTip("Again");
    PressAndDrag(kCentre, kCentre + Vector2(100, 0));
    EXPECT_FALSE(joy->mIsMove) << "presses are ignored while the window is open";
    ReleaseAt(kCentre + Vector2(100, 0));
    WindowMgr::Instance().CloseWindow<MsgTipWindow>();
    RunFrames(1);
    PressAndDrag(kCentre, kCentre + Vector2(100, 0));
    EXPECT_TRUE(joy->mIsMove) << "a fresh press once it closed steers again";
}

TEST_F(VirtualJoystickTest, KeysSteerLikeAFullTiltAndAPressTakesOver) {
    using engine::KeyCode;
    // Feeds the whole set before running one frame, so the joystick sees a combination such as W
    // and D together and not one key after the other.
    auto keys = [this](std::initializer_list<KeyCode> held, bool down) {
        for (KeyCode k : held) engine::Input::FeedKey(k, down);
        RunFrames(1);
    };
    // One over the square root of two: a diagonal has length 1, as a single key does, so it is not
    // faster.
    const float d = 0.70710677f;
    // The key lists live as long as this array because they are initialised in place. Copying a
    // Case would copy only a view of its keys, which is why the loop takes a reference.
    struct Case {
        std::initializer_list<KeyCode> held;
        Vector2 speed;
    } cases[] = {
        {{KeyCode::W}, {0, 1}},
        {{KeyCode::UpArrow}, {0, 1}},
        {{KeyCode::S}, {0, -1}},
        {{KeyCode::DownArrow}, {0, -1}},
        {{KeyCode::A}, {-1, 0}},
        {{KeyCode::LeftArrow}, {-1, 0}},
        {{KeyCode::D}, {1, 0}},
        {{KeyCode::RightArrow}, {1, 0}},
        {{KeyCode::W, KeyCode::D}, {d, d}},
        {{KeyCode::S, KeyCode::LeftArrow}, {-d, -d}},
    };
    for (const Case& c : cases) {
        keys(c.held, true);
        EXPECT_TRUE(joy->mIsMove);
        EXPECT_NEAR(joy->mMoveSpeed.x, c.speed.x, 1e-5f);
        EXPECT_NEAR(joy->mMoveSpeed.y, c.speed.y, 1e-5f);
        keys(c.held, false);
        EXPECT_FALSE(joy->mIsMove) << "letting go stops";
        EXPECT_EQ(joy->mMoveSpeed, Vector2(0, 0));
    }
    {
        keys({KeyCode::A, KeyCode::D}, true);
        EXPECT_FALSE(joy->mIsMove) << "opposite keys cancel";
        keys({KeyCode::A, KeyCode::D}, false);
    }

    // W stays held through the rest of the test, so the touch and then the toast each have to
    // override a live key.
    keys({KeyCode::W}, true);
    PressAndDrag(kCentre, kCentre + Vector2(100, 0));
    // The speed comes from the touch alone: 100 / 128 = 0.78 sideways, with nothing of W's upward
    // 1 mixed in.
    EXPECT_NEAR(joy->mMoveSpeed.x, 100.f / 128, 1e-3f) << "the finger wins while it is down";
    EXPECT_NEAR(joy->mMoveSpeed.y, 0, 1e-3f);
    ReleaseAt(kCentre + Vector2(100, 0));
    // The release clears the movement, and the key takes effect again on the next frame.
    RunFrames(1);
    EXPECT_EQ(joy->mMoveSpeed, Vector2(0, 1)) << "the held key steers again";

    MsgTipWindow::Instance()->closeTime = 100;
    MsgTipWindow::Instance()->ShowTip("Not enough coins");
    RunFrames(1);
    EXPECT_FALSE(joy->mIsMove) << "no steering behind a window";
    keys({KeyCode::W}, false);
}

}  // namespace
