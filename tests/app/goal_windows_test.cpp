/*
 * Boots the game and plays it through the left column's tips, the mission window and the
 * achievement window by invoking button clicks directly. A tip source raises a tip, a slot of the
 * left column shows it, tapping the slot opens the window for that kind of tip, and closing the
 * window lowers the source's pending count. The game moves on only while frames run, so a click is
 * usually followed by a call to Seconds before its result is read. The managers, the wallet and
 * the windows are singletons, so the loops over cases initialise or close again what the previous
 * row used.
 */
#include "app/Game.h"
#include "app/Launch.h"
#include "app/tools/BootedGameTest.h"
#include "engine/core/Log.h"
#include "engine/platform/App.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/tween/Tweens.h"
#include "framework/ui/WindowMgr.h"
#include "game/economy/FactoryMgr.h"
#include "game/economy/Wallet.h"
#include "game/goals/AchievementMgr.h"
#include "game/goals/MissionMgr.h"
#include "game/goals/TipMgr.h"
#include "game/windows/goals/AchievementView.h"
#include "game/windows/goals/AchievementWindow.h"
#include "game/windows/goals/MissionWindow.h"
#include "game/windows/main/MainWindow.h"
#include "game/windows/tips/TipGiftWindow.h"
#include "game/windows/tips/TipGoldItemWindow.h"
#include "game/windows/tips/TipGuideWindow.h"
#include "game/windows/tips/TipNewsWindow.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <utility>

namespace {

using Vornex::UI::WindowMgr;

// The real main scene, started until the launcher has opened the main display.
class GoalWindowsTest : public testsupport::BootedGameTest {
protected:
    // A step of 0.05 s is fine enough to look at a row in the middle of its slide; tests that need
    // minutes pass a longer one.
    explicit GoalWindowsTest(float frameDt = 0.05f) : kDt(frameDt) {}

    // The left column can be fetched only once the launcher is done, because the main window is
    // opened during start-up. A fatal failure here makes gtest skip the test body, so the tests
    // may use left without a check.
    void SetUp() override {
        BootedGameTest::SetUp();
        Boot(kDt);
        // The bound of 40 frames turns a start-up that never finishes into a failed assertion
        // instead of an endless loop.
        for (int i = 0; i < 40 && !Launch::Instance()->inited; ++i) app->RunFrame();
        ASSERT_TRUE(Launch::Instance()->inited);
        left = MainWindow::Instance()->mLeftView.Get();
        ASSERT_TRUE(left);
    }
    // Runs whole frames until the time is reached, so a span that is not a multiple of the step is
    // rounded up. Seconds(kDt) runs exactly one frame, and with a step of 0.5 s Seconds(119) runs
    // 238.
    void Seconds(float s) {
        for (float t = 0; t < s; t += kDt) app->RunFrame();
    }
    /// The left column's slot showing the tip, or null.
    TipBtnView* SlotOf(const TipInfo* tip) {
        // A tapped slot stays in the list, so isShow has to be tested along with the tip.
        for (auto& view : left->mTipViewList)
            if (view->isShow && view->tipInfo == tip) return view.get();
        return nullptr;
    }
    /// Taps the tip's slot and lets the window finish opening.
    void TapTip(const TipInfo* tip) {
        // The slot is looked up before the click, because SlotOf no longer finds it once it is
        // hidden. A failed assertion leaves only this helper, not the calling test, so callers
        // that depend on the window should check hasOpen themselves.
        TipBtnView* slot = SlotOf(tip);
        ASSERT_TRUE(slot && slot->btnTip) << "the tip waits in a slot";
        slot->btnTip->onClick().Invoke();
        EXPECT_FALSE(slot->isShow) << "a tapped slot is free again";
        Seconds(0.5f);
    }
    // Goes through the manager on each call, so no reference to the gift source is held across
    // TipMgr::Init.
    static TipGift& Gifts() { return *TipMgr::Instance().tipGift; }

    // The same step goes to Boot and into Seconds; if they differed, the seconds asked for would
    // not match the time the game sees.
    const float kDt;
    // Not owned; it points at the main window's view and is null until SetUp has finished.
    MainLeftView* left = nullptr;
};

// Minutes of tip timers, in long frames.
class GoalWindowsLongTest : public GoalWindowsTest {
protected:
    // The timer test covers 382 seconds, which is 764 frames at this step instead of ten times as
    // many.
    GoalWindowsLongTest() : GoalWindowsTest(0.5f) {}
};

// Whichever way a tip window closes, its tip goes back to its source and frees a place, so the
// source can raise the next one.
TEST_F(GoalWindowsTest, AClosedTipWindowHandsItsTipBackSoAnotherCanShow) {
    enum class Kind { Gift, Chest, Guide, News };
    enum class Way { Ok, Close, Outside };
    struct Case {
        const char* name;
        Kind kind;
        Way way;
        double paidShare;  // coins paid, as a share of the window's reward
    };
    // A row may only use a way its kind has a button for: the switch below sets no close button
    // for chest and news, and no ok button for guide.
    const Case cases[] = {
        {"gift collected", Kind::Gift, Way::Ok, 1},
        {"gift closed", Kind::Gift, Way::Close, 0},
        {"gift tapped outside", Kind::Gift, Way::Outside, 0},
        {"chest sold", Kind::Chest, Way::Ok, 1},
        {"chest tapped outside", Kind::Chest, Way::Outside, 0},
        {"guide closed", Kind::Guide, Way::Close, 0},
        {"news read", Kind::News, Way::Ok, 0},
    };
    TipMgr& tips = TipMgr::Instance();
    // The tip a guide or news source just raised (the one it marked used) and its pending count.
    auto RaisedTip = [](auto& source) {
        // If several tips were marked used, the last one in the list would win, so this is meant
        // for a source with a single raised tip.
        TipInfo* raised = nullptr;
        for (auto& item : source.infoList)
            if (!item->canUse) raised = item.get();
        // The counter is handed out by address, so the caller can read it again after the window
        // has closed.
        return std::pair<TipInfo*, int*>(raised, &source.curShowCount);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Initialised again for each row, and before any pointer is taken, since tip and pending
        // point into the sources.
        tips.Init();
        TipInfo* tip = nullptr;
        int* pending = nullptr;
        Vornex::UI::BaseWindow* window = nullptr;
        engine::Button* ok = nullptr;
        engine::Button* close = nullptr;
        // Stays null for guide and news, which makes the amount due zero further down.
        double* reward = nullptr;
        switch (c.kind) {
            case Kind::Gift:
            case Kind::Chest: {
                // Two gifts pending: the gift timers stand still until one is handed back.
                Gifts().RandomGift();
                Gifts().RandomGold();
                tip = Gifts().GetGiftTip(c.kind == Kind::Gift ? TipGiftType::Cash
                                                              : TipGiftType::GoldProduct);
                pending = &Gifts().curShowCount;
                if (c.kind == Kind::Gift) {
                    auto* w = TipGiftWindow::Instance();
                    // Keeps the address of the window's reward, not its amount: the window is not
                    // open yet, and the test writes its own amount there after the tap.
                    window = w, ok = w->btnOK.Get(), close = w->btnClose.Get(), reward = &w->reward;
                } else {
                    auto* w = TipGoldItemWindow::Instance();
                    window = w, ok = w->btnSell.Get(), reward = &w->reward;
                }
                break;
            }
            case Kind::Guide: {
                tips.tipGuide->RandomGuide();
                std::tie(tip, pending) = RaisedTip(*tips.tipGuide);
                auto* w = TipGuideWindow::Instance();
                window = w, close = w->btnClose.Get();
                break;
            }
            case Kind::News: {
                tips.tipNews->RandomTip();
                std::tie(tip, pending) = RaisedTip(*tips.tipNews);
                auto* w = TipNewsWindow::Instance();
                window = w, ok = w->btnOK.Get();
                break;
            }
        }
        ASSERT_TRUE(tip && window);
        // Read after the tip was raised and before the tap. With a gift and a chest pending this
        // is 2, so 1 is expected once the window has closed.
        const int before = *pending;
        TapTip(tip);
        ASSERT_TRUE(window->hasOpen);
        // A reward far above what the factory earns meanwhile, so the payment stands out.
        if (reward) *reward = 1e9;
        const double due = reward ? *reward : 0;
        // Taken with the window already open, so only what is earned from here to the final check
        // can blur the comparison.
        const double coins = Wallet::Coins();
        // TapTip has let only half a second pass, which is short of the delay before the collect
        // button appears.
        if (c.kind == Kind::Gift) {
            EXPECT_FALSE(ok->gameObject()->activeSelf()) << "not yet";
        }
        switch (c.way) {
            case Way::Ok:
                Seconds(2.1f);  // the gift's collect button shows after two seconds
                // Checked before the click, so a button that is not ready fails here and not as a
                // missing payment below.
                ASSERT_TRUE(ok && ok->IsInteractable());
                ok->onClick().Invoke();
                break;
            case Way::Close:
                ASSERT_TRUE(close);
                close->onClick().Invoke();
                break;
            case Way::Outside:
                ASSERT_TRUE(window->emptyClose);
                window->emptyClose->GetComponent<engine::Button>()->onClick().Invoke();
                break;
        }
        // Gives the window time to finish closing before its state and the pending count are read.
        Seconds(0.5f);
        EXPECT_FALSE(window->hasOpen);
        EXPECT_EQ(*pending, before - 1) << "the tip's place is free again";
        // A collected gift must bring 1e9 coins and a closed one 0, each within 1000. The
        // tolerance absorbs the factory's earnings, yet is far too small to hide a wrong payment.
        EXPECT_NEAR(Wallet::Coins() - coins, due * c.paidShare, 1e3)
            << "coins the factory earned in these frames aside";
    }
}

TEST_F(GoalWindowsLongTest, GiftTimersRunAgainOnceAGiftWindowCloses) {
    TipMgr::Instance().Init();
    Gifts().RandomGift();
    Gifts().RandomGold();
    TipInfo* cash = Gifts().GetGiftTip(TipGiftType::Cash);
    // Longer than the 180 s after which a chest is due, so timers that kept running would have
    // raised a third tip by now.
    Seconds(200);
    EXPECT_EQ(Gifts().curShowCount, 2) << "nothing more while two are pending";
    TapTip(cash);
    TipGiftWindow::Instance()->btnClose->onClick().Invoke();
    Seconds(0.5f);
    ASSERT_EQ(Gifts().curShowCount, 1);
    // With the half second above, 119.5 s have passed since the close. A timer that had kept
    // counting through the 200 s would have fired by now.
    Seconds(119);
    EXPECT_EQ(Gifts().curShowCount, 1) << "both timers started from zero";
    // Brings the time since the close to 181.5 s, just past the 180 s of the chest timer.
    Seconds(62);
    EXPECT_EQ(Gifts().curShowCount, 2) << "a chest 180 s after the place came free, if not a gift";
}

// The slots of the left column: the last free one is reused, new ones are made only when all
// are showing.
TEST_F(GoalWindowsTest, TipSlotsAreReusedOnceTapped) {
    TipMgr& tips = TipMgr::Instance();
    TipGuide& guides = *tips.tipGuide;
    // Leaves room for the four guides this test raises, so the limit on shown tips does not
    // interfere.
    guides.maxShowCount = 10;
    for (int i = 0; i < 3; ++i) guides.RandomGuide();
    ASSERT_EQ(left->mTipViewList.size(), 3u);
    // The middle slot is chosen so that reuse can be told from appending: the new tip has to
    // appear between two slots that never became free.
    TipInfo* middle = left->mTipViewList[1]->tipInfo;
    TapTip(middle);
    TipGuideWindow::Instance()->btnClose->onClick().Invoke();
    Seconds(0.5f);
    guides.RandomGuide();
    EXPECT_EQ(left->mTipViewList.size(), 3u) << "the freed slot took the fourth tip";
    EXPECT_TRUE(left->mTipViewList[1]->isShow);
}

TEST_F(GoalWindowsTest, GuideButtonsLeadToTheirFeature) {
    struct Case {
        TipGuideType type;
        const char* label;
        // An empty name means that no particular window is checked; such a row still requires the
        // guide window to close and the count to drop.
        std::string opens;
    };
    const Case cases[] = {
        {TipGuideType::Mission, "OK", "MissionWindow"},
        {TipGuideType::Spin, "GO", "SpinWindow"},
        {TipGuideType::Shop, "GO", "ShopWindow"},
        {TipGuideType::Achievement, "OK", ""},
        {TipGuideType::Farm, "OK", ""},
    };
    TipGuide& guides = *TipMgr::Instance().tipGuide;
    TipGuideWindow* window = TipGuideWindow::Instance();
    ASSERT_TRUE(window);
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        TipGuideInfo* guide = nullptr;
        for (auto& tip : guides.infoList)
            if (tip->GuideType() == c.type) guide = tip.get();
        ASSERT_TRUE(guide);
        // RandomGuide takes no type, so the wanted guide is marked used and counted by hand.
        // Closing the window then has to bring the count from 1 back to 0.
        guide->Use();
        guides.ChangeShowCount(1);
        window->OpenWindow(guide);
        Seconds(0.5f);
        ASSERT_TRUE(window->hasOpen);
        EXPECT_EQ(window->txtBtn->text(), c.label);
        EXPECT_EQ(window->txtDesc->text(), guide->refTipGuide->Desc);
        // Created after the window has opened and anew for each row, so it holds only what this
        // click logs.
        engine::LogCapture log;
        window->btnOK->onClick().Invoke();
        Seconds(0.5f);
        EXPECT_FALSE(window->hasOpen);
        EXPECT_EQ(guides.curShowCount, 0);
        auto& windows = WindowMgr::Instance();
        // The mission window has to open, while the other named windows may be answered by a log
        // line instead. Whatever opened is closed again, so the next row starts without it.
        if (c.opens == "MissionWindow") {
            EXPECT_TRUE(windows.IsOpen("MissionWindow"));
            windows.CloseWindow("MissionWindow");
            Seconds(0.5f);
        } else if (!c.opens.empty()) {
            // A feature whose window this build lacks is reported, and the game goes on.
            EXPECT_TRUE(windows.IsOpen(c.opens) ||
                        log.Contains("open window fail window is null " + c.opens));
            if (windows.IsOpen(c.opens)) windows.CloseWindow(c.opens);
            Seconds(0.5f);
        }
    }
}

// With NDEBUG, EXPECT_DEBUG_DEATH just runs the statement and ignores the message, so the IsOpen
// checks at the end carry the test. Otherwise the statement dies in a child process and the
// windows of this process stay untouched.
TEST_F(GoalWindowsTest, ATipOfTheWrongKindIsRefusedAndTheWindowStaysClosed) {
    TipGuide& guides = *TipMgr::Instance().tipGuide;
    TipInfo* guide = guides.infoList.front().get();
    TipInfo* cash = Gifts().GetGiftTip(TipGiftType::Cash);
    // Handing a window no tip of its kind is a programming error: a debug build stops there, a
    // release build logs it and opens nothing.
    EXPECT_DEBUG_DEATH(TipGiftWindow::Instance()->OpenWindow(guide),
                       "TipGiftWindow::OpenWindow without a gift tip");
    EXPECT_DEBUG_DEATH(TipGoldItemWindow::Instance()->OpenWindow(nullptr),
                       "TipGoldItemWindow::OpenWindow without a gift tip");
    EXPECT_DEBUG_DEATH(TipGuideWindow::Instance()->OpenWindow(cash),
                       "TipGuideWindow::OpenWindow without a guide tip");
    auto& windows = WindowMgr::Instance();
    EXPECT_FALSE(windows.IsOpen("TipGiftWindow"));
    EXPECT_FALSE(windows.IsOpen("TipGoldItemWindow"));
    EXPECT_FALSE(windows.IsOpen("TipGuideWindow"));
}

TEST_F(GoalWindowsTest, TheMissionWindowCollectsASlotAndSlidesItsNewMissionIn) {
    MissionMgr& missions = MissionMgr::Instance();
    // The slot object stays while the mission inside it is replaced, so the old id and the reward
    // are copied out before the claim.
    MissionInfo& slot = *missions.mCurMissionList[2];
    ASSERT_EQ(slot.MissionType(), MissionType::TotalEarn);
    // Adding the whole target completes the mission however much had been earned before.
    Wallet::AddCoin(slot.mTarget.Val());
    ASSERT_TRUE(slot.CanComplete());
    const int oldId = slot.mMissionID.Val();

    left->btnMission->onClick().Invoke();
    Seconds(0.5f);
    MissionWindow* window = MissionWindow::Instance();
    ASSERT_TRUE(window && window->hasOpen);
    ASSERT_EQ(window->viewList.size(), 3u);
    MissionView& row = *window->viewList[2];
    EXPECT_EQ(row.txtDesc->text(), MissionView::DescText(slot));
    EXPECT_EQ(row.txtReward->text(), std::to_string(slot.mReward.Val()));
    EXPECT_FALSE(row.imgBtnLock->activeSelf()) << "ready to collect";
    EXPECT_TRUE(window->viewList[0]->imgBtnLock->activeSelf());

    const double diamonds = Wallet::Diamonds();
    // Copied before the click, because the claim refills the slot and slot.mReward then belongs to
    // the next mission.
    const int reward = slot.mReward.Val();
    window->viewList[0]->btnComplete->onClick().Invoke();
    EXPECT_EQ(Wallet::Diamonds(), diamonds) << "an unfinished mission pays nothing";
    row.btnComplete->onClick().Invoke();
    EXPECT_EQ(Wallet::Diamonds(), diamonds + reward);
    // The data changes within the click, while the row takes on the new text only during the
    // slide.
    EXPECT_NE(slot.mMissionID.Val(), oldId) << "refilled at once";
    EXPECT_TRUE(window->inAnim);
    window->btnClose->onClick().Invoke();
    EXPECT_TRUE(window->hasOpen) << "the close button waits for the slide";
    // The slide is sampled three times: at 0.3 s the row is on its way out, at 0.6 s it comes back
    // from the left with the new text, and by 1.1 s it rests at zero.
    Seconds(0.3f);
    EXPECT_GT(row.bg->transform()->localPosition().x, 0) << "the old row slides out right";
    EXPECT_EQ(window->viewList[0]->bg->transform()->localPosition().x, 0) << "only its row";
    Seconds(0.3f);
    EXPECT_FALSE(window->inAnim);
    EXPECT_LT(row.bg->transform()->localPosition().x, 0) << "the new row slides in from the left";
    EXPECT_EQ(row.txtDesc->text(), MissionView::DescText(slot));
    Seconds(0.5f);
    EXPECT_EQ(row.bg->transform()->localPosition().x, 0);
    window->btnClose->onClick().Invoke();
    Seconds(0.5f);
    EXPECT_FALSE(window->hasOpen);
}

TEST_F(GoalWindowsTest, ClaimingAnAchievementConfirmsItAndRaisesTheFloorsPrice) {
    FactoryMgr& factories = FactoryMgr::Instance();
    const int factory = factories.CurFactoryID();
    FloorInfo* floor = factories.CurFactoryInfo()->mFloorDic.begin()->second.get();
    const double price = floor->UnitPrice();
    AchievementMgr& achievements = AchievementMgr::Instance();
    auto list = achievements.GetDataList(factory);
    ASSERT_FALSE(list.empty());
    AchievementData& first = *list.front();
    // An achievement with floor number 0 gets its progress booked on floor 1; one with floor
    // number 3 gets it on floor 3. Adding the full condition makes it claimable at once.
    achievements.AddAchievement(factory, first.Ref().FloorNum == 0 ? 1 : first.Ref().FloorNum,
                                first.GetCondition());
    ASSERT_TRUE(first.CanComplete());

    left->btnAchievement->onClick().Invoke();
    Seconds(0.6f);
    AchievementWindow* window = AchievementWindow::Instance();
    ASSERT_TRUE(window && window->hasOpen);
    EXPECT_EQ(window->dataList.size(), list.size());
    auto cells = window->circularScroll->VisibleItems();
    // The visible cells are keyed by number starting at 1, so the key is checked before the cell
    // is used.
    ASSERT_TRUE(cells.count(1));
    auto* view = cells[1]->GetComponent<AchievementView>();
    ASSERT_TRUE(view && view->data.get() == &first) << "cell 1 is the factory's first";
    EXPECT_FALSE(view->unActive->activeSelf());
    EXPECT_EQ(view->txtFill->text(),
              std::to_string(first.GetCondition()) + "/" + std::to_string(first.GetCondition()));

    // State, panel and text are checked without running a frame, so the click itself has to set
    // them; only the list cell may lag behind.
    view->btnComplete->onClick().Invoke();
    EXPECT_EQ(first.State(), AchievementState::Complete);
    EXPECT_TRUE(window->completePanel->activeSelf());
    EXPECT_EQ(window->txtTip->text(),
              AchievementWindow::CompleteText("Gear Garage", first.Ref().Profit));
    // The literal pins the wording and the number format, which the comparison with CompleteText
    // alone would not.
    EXPECT_EQ(window->txtTip->text(), "Reward: Gear Garage profit X0.05");
    Seconds(kDt);  // the list refills its cells at its next layout
    EXPECT_TRUE(view->imgComplete->activeSelf());
    EXPECT_FALSE(view->btnComplete->gameObject()->activeSelf());
    EXPECT_GT(floor->UnitPrice(), price) << "the claimed profit raises the floors' price";

    // Confirming hides only the panel; the window stays open until its own close button is
    // clicked.
    window->btnOK->onClick().Invoke();
    EXPECT_FALSE(window->completePanel->activeSelf());
    window->btnClose->onClick().Invoke();
    Seconds(0.5f);
    EXPECT_FALSE(window->hasOpen);
}

}  // namespace
