/*
 * Checks the loading window and the toast through the window manager, with time advanced by
 * running frames of about 1/60 s. Progress reaches the loading bar as a message, while toast text
 * goes in through ShowTip. Closing takes time in both windows, so the tests look at the state
 * during the fade as well as after it.
 */
#include "GameWindowFixture.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "framework/core/Send.h"
#include "framework/ui/UIRootTwoD.h"
#include "framework/ui/WindowMgr.h"
#include "game/windows/LoadingWindow.h"
#include "game/windows/MsgTipWindow.h"

#include <gtest/gtest.h>

using Vornex::UI::UIRootTwoD;
using Vornex::UI::WindowMgr;

namespace {

using GameWindowsTest = testsupport::GameWindowFixture;

// No frame runs between sending a message and reading the bar, so delivery has to be immediate.
// The bar must also stop listening as soon as closing starts, although its object stays active
// until the closing animation ends.
TEST_F(GameWindowsTest, TheLoadingBarFollowsReportedProgressWhileOpen) {
    LoadingWindow* loading = LoadingWindow::Instance();
    ASSERT_TRUE(loading);
    ASSERT_TRUE(loading->progressFill);
    WindowMgr::Instance().OpenWindow<LoadingWindow>();
    EXPECT_EQ(loading->transform()->parent(), root->systemCanvas->transform());
    EXPECT_FLOAT_EQ(loading->progressFill->fillAmount(), 0);

    Send::SendMsg(SendType::LoadingProgress, {0.5f});
    EXPECT_FLOAT_EQ(loading->progressFill->fillAmount(), 0.5f);
    engine::Transform* title = loading->transform()->Find("Title");
    ASSERT_TRUE(title);
    EXPECT_EQ(title->gameObject()->GetComponent<engine::Text>()->text(), "Gearstack");

    WindowMgr::Instance().CloseWindow<LoadingWindow>();
    Send::SendMsg(SendType::LoadingProgress, {0.9f});
    EXPECT_FLOAT_EQ(loading->progressFill->fillAmount(), 0.5f) << "deaf once closed";
    // Gives the closing animation time to finish; only then is the object inactive.
    RunFrames(20);
    EXPECT_FALSE(loading->gameObject()->activeSelf());
}

TEST_F(GameWindowsTest, AToastShowsForOneAndAHalfSecondsThenFadesForHalfASecond) {
    MsgTipWindow* tip = MsgTipWindow::Instance();
    ASSERT_TRUE(tip && tip->txtTitle);
    tip->ShowTip("Not enough coins");
    EXPECT_EQ(tip->transform()->parent(), root->tipCanvas->transform());
    EXPECT_EQ(tip->txtTitle->text(), "Not enough coins");

    RunFrames(60);                 // 1 s
    tip->ShowTip("Check failed");  // replaces the text, keeps the timer
    EXPECT_EQ(tip->txtTitle->text(), "Check failed");
    // The second ShowTip reuses the window already open and adds no second entry to the list.
    EXPECT_EQ(WindowMgr::Instance().openList.size(), 1u);
    // 60 + 45 = 105 frames, or 1.75 s from the first ShowTip. Had the second call restarted the
    // timer, the toast would still be fully opaque here.
    RunFrames(45);  // 1.75 s: closing has started
    EXPECT_TRUE(tip->hasOpen);
    EXPECT_LT(tip->canvasGroup->alpha(), 1.f);
    // 125 frames in total, about 2.08 s, just past the 1.5 s display and the 0.5 s fade.
    RunFrames(20);  // past 2 s
    EXPECT_FALSE(tip->hasOpen);
    EXPECT_FALSE(tip->gameObject()->activeSelf());
}

TEST_F(GameWindowsTest, TappingTheToastClosesItEarlyButNotTwice) {
    MsgTipWindow* tip = MsgTipWindow::Instance();
    tip->ShowTip("Hello");
    RunFrames(20);  // past the opening
    ClickAt({540, 960});
    EXPECT_TRUE(tip->hasOpen) << "it fades first";
    RunFrames(20);
    // Comes about 0.33 s into the half-second fade. If this tap restarted the fade, the toast
    // would still be open after the 10 frames that follow.
    ClickAt({540, 960});  // during the fade: changes nothing
    RunFrames(10);
    EXPECT_FALSE(tip->hasOpen);
}

}  // namespace
