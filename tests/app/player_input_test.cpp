/*
 * Feeds pointer and key events into the running game and checks which layer takes each one: the
 * debug overlay, an advert, the top window, an interface button or the scene. Frames are run after
 * every event, because the game reacts to input as it steps, and longer runs leave windows time to
 * open or close. The outcome is read from the list of open windows, from a counter on every
 * button's click and from the balance. Each test also checks that the layer underneath stayed
 * untouched.
 */
#include "app/RunningGame.h"
#include "engine/ads/AdNetwork.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GUI.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/DebugMgr.h"
#include "framework/ui/WindowMgr.h"
#include "game/economy/DataMgr.h"
#include "game/windows/MsgTipWindow.h"
#include "game/windows/SettingWindow.h"
#include "game/windows/ShopWindow.h"
#include "game/windows/goals/AchievementWindow.h"
#include "game/windows/main/MainLeftView.h"
#include "game/windows/main/MainWindow.h"
#include "game/world/PermanentWindows.h"
#include "game/world/RewardAd.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Vornex::UI::WindowMgr;

// The whole game headless, running, with the developer overlay on: presses and keys go through
// the engine's input exactly as a finger and a keyboard give them.
class PlayerInputTest : public gs::test::RunningGame {
protected:
    void SetUp() override {
        // The options are changed before the game starts. The debug menu is needed by the overlay
        // test, and the manual advert mode by the test that closes an advert itself.
        Boot([](LaunchOptions& o) {
            o.debugMenu = true;
            o.ads = engine::AdMode::Manual;
        });
        Frames(10);  // the loading screen fades, the debug entries register
    }

    // Press and release each get a frame of their own, so the game meets them as two separate
    // steps.
    void Tap(engine::Vector2 at) {
        engine::Input::FeedPointer(engine::PointerPhase::Down, at);
        Frames(1);
        engine::Input::FeedPointer(engine::PointerPhase::Up, at);
        Frames(1);
    }
    // Aims at the element's screen position, so it needs a RectTransform. A failed assert here
    // leaves only this helper; the test goes on and its later checks fail.
    void Tap(const engine::Component* element) {
        ASSERT_TRUE(element);
        Tap(element->gameObject()->GetComponent<engine::RectTransform>()->ScreenPosition());
    }
    void PressEscape() {
        engine::Input::FeedKey(engine::KeyCode::Escape, true);
        Frames(1);
        engine::Input::FeedKey(engine::KeyCode::Escape, false);
        Frames(1);
    }
    // The last key in the list is the window on top. With nothing open the answer is an empty
    // string.
    static std::string Top() {
        const auto& open = WindowMgr::Instance().openList;
        return open.empty() ? std::string() : open.back();
    }
};

TEST_F(PlayerInputTest, APressOnADebugRowReachesNeitherTheInterfaceNorTheSceneUnderIt) {
    Vornex::Core::DebugMgr* debug = Vornex::Core::DebugMgr::Instance();
    ASSERT_TRUE(debug && debug->IsDebug->Value() == 1);
    MainLeftView* left = MainWindow::Instance()->mLeftView.Get();
    ASSERT_TRUE(left && left->btnShop);
    const engine::Vector2 shop =
        left->btnShop->gameObject()->GetComponent<engine::RectTransform>()->ScreenPosition();
    // Puts a row of the column right over the shop button.
    const auto rowOverShop = [&](int row) {
        // The overlay is placed in its own scaled units, so the display position is divided by the
        // scale first. For a target y of 500, a height of 60 and row 2, the column starts at 500 -
        // 30 - 120 = 350 and row 2 spans 470 to 530, centred on the target.
        const engine::Vector2 ref = shop / engine::GUI::Scale();
        debug->initPosX = static_cast<int>(ref.x) - debug->width / 2;
        debug->initPosY = static_cast<int>(ref.y) - debug->height / 2 - row * debug->height;
        Frames(2);  // drawn there before the press
        // The tap point is taken from the row's real rectangle, which absorbs the rounding to
        // whole numbers above.
        return engine::GUI::ToDisplay(debug->RowRect(row).center());
    };
    int clicks = 0;
    // Hears every button of the interface, so a press that slipped through to a neighbour of the
    // shop button is counted too.
    auto counting = engine::Button::AnyClicked().Add([&](engine::Button&) { ++clicks; });
    struct Case {
        // The order matters: the first tap expands the column, and the second needs it open to
        // find the entry in row 2.
        const char* what;
        int row;
    } cases[] = {{"the expand row", 1}, {"the first entry, two hours of income", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const double coins = DataMgr::Instance()->KeyCoinProp->Val();
        Tap(rowOverShop(c.row));
        // Read straight after the tap, before more frames run: the value still at its default
        // shows that the scene did not take the press.
        EXPECT_FLOAT_EQ(DataMgr::Instance()->TouchAcc(), DataMgr::Touch_DefaultAcc)
            << "nor was it a tap on the scene";
        Frames(10);
        EXPECT_TRUE(debug->isOpen);
        if (c.row == 2) {
            EXPECT_GT(DataMgr::Instance()->KeyCoinProp->Val(), coins) << "the entry ran";
        }
        EXPECT_EQ(clicks, 0) << "no interface button heard the press";
        EXPECT_FALSE(WindowMgr::Instance().IsOpen<ShopWindow>()) << "the shop under it stays shut";
    }
    EXPECT_EQ(OpenWindowsBesidesPermanent(), 0);
}

TEST_F(PlayerInputTest, EscapeClosesTheTopWindowAndNothingOnTheMainDisplay) {
    // With no closable window open the key must find nothing to do, and the main display must not
    // count as one.
    PressEscape();
    EXPECT_TRUE(WindowMgr::Instance().IsOpen<MainWindow>()) << "the main display stays";
    EXPECT_EQ(OpenWindowsBesidesPermanent(), 0);

    struct Case {
        const char* what;
        std::string key;
    } cases[] = {
        {"settings", "SettingWindow"}, {"shop", "ShopWindow"}, {"goals", "AchievementWindow"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WindowMgr::Instance().OpenWindow(c.key);
        Frames(10);
        ASSERT_EQ(Top(), c.key);
        // A toast over the window is not what the key closes.
        MsgTipWindow::Instance()->ShowTip("Not much diamonds");
        Frames(1);
        PressEscape();
        Frames(10);
        EXPECT_FALSE(WindowMgr::Instance().IsOpen(c.key));
        EXPECT_TRUE(WindowMgr::Instance().IsOpen<MainWindow>());
    }
    // Two windows: one key closes the upper one only.
    WindowMgr::Instance().OpenWindow<ShopWindow>();
    // Opened last, so it lies over the shop and is the one the key closes.
    WindowMgr::Instance().OpenWindow<SettingWindow>();
    Frames(10);
    PressEscape();
    Frames(10);
    EXPECT_FALSE(WindowMgr::Instance().IsOpen<SettingWindow>());
    EXPECT_TRUE(WindowMgr::Instance().IsOpen<ShopWindow>());
}

TEST_F(PlayerInputTest, EscapeClosesAnAdvertByItsCloseButtonAndLeavesTheWindowUnderIt) {
    WindowMgr::Instance().OpenWindow<ShopWindow>();
    Frames(40);  // an advert loads
    // Fails if no advert is ready, which is what the frames above wait for.
    ASSERT_TRUE(ShowRewardAD("fly", [] {}, {}));
    Frames(2);
    ASSERT_TRUE(engine::AdNetwork::IsShowing());
    PressEscape();
    EXPECT_FALSE(engine::AdNetwork::IsShowing());
    EXPECT_TRUE(WindowMgr::Instance().IsOpen<ShopWindow>()) << "one key, one thing closed";
}

TEST_F(PlayerInputTest, AButtonHeldAndReleasedOutsideItDoesNothing) {
    MainLeftView* left = MainWindow::Instance()->mLeftView.Get();
    ASSERT_TRUE(left && left->btnShop);
    auto* rect = left->btnShop->gameObject()->GetComponent<engine::RectTransform>();
    const engine::Vector2 on = rect->ScreenPosition();
    int clicks = 0;
    auto counting = engine::Button::AnyClicked().Add([&](engine::Button&) { ++clicks; });
    engine::Input::FeedPointer(engine::PointerPhase::Down, on);
    Frames(3);
    // The offset carries the pointer off the button while it is still held, and the release comes
    // at that same outside point.
    engine::Input::FeedPointer(engine::PointerPhase::Move, on + engine::Vector2(400, 300));
    Frames(3);
    engine::Input::FeedPointer(engine::PointerPhase::Up, on + engine::Vector2(400, 300));
    Frames(10);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(WindowMgr::Instance().IsOpen<ShopWindow>());
    // The counterpart: the same button reacts to a plain tap, so the silence before was due to the
    // release outside.
    Tap(left->btnShop.Get());
    Frames(10);
    EXPECT_TRUE(WindowMgr::Instance().IsOpen<ShopWindow>()) << "a tap on it still opens it";
}

}  // namespace
