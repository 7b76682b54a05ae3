// The rebuild of a finished world in the booted game: the offer on the main display, the window
// that explains it, the confirm that rebuilds the world and its scene, and the refusal.
#include "app/tools/BootedGameTest.h"
#include "engine/scene/GameObject.h"
#include "framework/core/Util.h"
#include "framework/ui/WindowMgr.h"
#include "game/economy/FactoryMgr.h"
#include "game/economy/Wallet.h"
#include "game/windows/MsgTipWindow.h"
#include "game/windows/RebuildWindow.h"
#include "game/windows/main/MainWindow.h"
#include "game/world/BaseFactory.h"
#include "game/world/GameLogicMgr.h"
#include "game/world/InterfaceCover.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Vornex::UI::WindowMgr;

// Holds the helpers without booting the game, so that a test can set a screen size first and boot
// more than once. RebuildOfferTest adds the ordinary boot.
class RebuildFixture : public testsupport::BootedGameTest {
protected:
    static FactoryInfo& Current() { return *FactoryMgr::Instance().CurFactoryInfo(); }
    static MainRebuildView& Offer() { return *MainWindow::Instance()->mRebuildView.Get(); }
    static bool OfferShown() { return Offer().btnRebuild->gameObject()->activeSelf(); }
    // Adds the difference to the current balance, a negative one when the target is lower.
    static void SetCoins(double v) { Wallet::AddCoin(v - Wallet::Coins()); }
    static std::string Toast() {
        MsgTipWindow* tip = MsgTipWindow::Instance();
        return tip && tip->hasOpen ? tip->txtTitle->text() : std::string();
    }
    /// Opens every floor of the current world at level 10, the top one at `lastLevel`.
    void Fill(int lastLevel = 10) {
        FactoryInfo& f = Current();
        // The last key of the dictionary is the top floor. A locked floor is unlocked first and
        // then upgraded up to its target. Levels are never lowered, so Fill(10) after Fill(9) adds
        // just the one level the top floor lacked.
        for (auto& [num, floor] : f.mFloorDic) {
            if (floor->Level() <= 0) floor->OnSuccessUnlocked();
            const int target = num == f.mFloorDic.rbegin()->first ? lastLevel : 10;
            while (floor->Level() < target) floor->OnSuccessUpgrade();
        }
        // RunUntil takes a point in game time, not a duration, so the current time is added. The
        // 0.6 s let the main display catch up with the new levels.
        RunUntil(engine::Time::timeAsDouble() + 0.6);
    }
    void OpenWindow() {
        ASSERT_TRUE(OfferShown());
        // Opens through the offer's own button and waits 0.4 s, so that callers find the window
        // open and filled. The offer has to be showing before this is called.
        Offer().btnRebuild->onClick().Invoke();
        RunUntil(engine::Time::timeAsDouble() + 0.4);
        ASSERT_TRUE(WindowMgr::Instance().IsOpen<RebuildWindow>());
    }
};

class RebuildOfferTest : public RebuildFixture {
protected:
    void SetUp() override {
        RebuildFixture::SetUp();
        Boot();
        RunUntil(1.0);
        ASSERT_TRUE(Launch::Instance()->inited);
    }
};

TEST_F(RebuildOfferTest, TheOfferShowsOnceEveryFloorIsAtLevelTenWithItsPrice) {
    EXPECT_FALSE(OfferShown()) << "a fresh world";
    Fill(9);
    EXPECT_FALSE(OfferShown()) << "the top floor one level short";
    // Emptied before the last level is reached, so that the offer first appears without its price
    // and the red point can be seen to come with the money alone.
    SetCoins(0);
    Fill(10);
    ASSERT_TRUE(OfferShown());
    EXPECT_EQ(Offer().txtCost->text(), Util::ShortStr(Current().UpgradeCost(), true));
    EXPECT_FALSE(Offer().RedPoint->activeSelf()) << "the price is not held";
    SetCoins(Current().UpgradeCost());
    RunUntil(engine::Time::timeAsDouble() + 0.1);
    EXPECT_TRUE(Offer().RedPoint->activeSelf()) << "the balance reached the price";
    EXPECT_EQ(MainWindow::Instance()->_mMainBottomView->txtWorld->text(), "WORLD 1");
}

TEST_F(RebuildOfferTest, ConfirmingRebuildsTheWorldAndItsScene) {
    Fill();
    // Read before the rebuild, which changes the world's level. The 5 coins on top must be what
    // remains, showing that exactly this price was taken.
    const double price = Current().UpgradeCost();
    SetCoins(price + 5);
    BaseFactory* view = GameLogicMgr::Instance()->mCurFacView.Get();
    ASSERT_TRUE(view);
    // Every floor was opened, so all eight have a view; after the rebuild at most two are left.
    EXPECT_EQ(view->mFloorViewDic.size(), 8u);
    OpenWindow();
    RebuildWindow& window = *RebuildWindow::Instance();
    EXPECT_EQ(window.txtTitle->text(), "REBUILD GEAR GARAGE");
    EXPECT_EQ(window.txtLevel->text(), "LEVEL 0  →  1");
    EXPECT_EQ(window.txtCost->text(), Util::ShortStr(price, true));
    EXPECT_EQ(window.txtKept->text(), RebuildWindow::kKept);
    EXPECT_EQ(window.txtMissing->text(), "");
    EXPECT_FALSE(window.imgUnActive->activeSelf());

    window.btnConfirm->onClick().Invoke();
    EXPECT_EQ(Current().Level(), 1);
    EXPECT_DOUBLE_EQ(Wallet::Coins(), 5);
    EXPECT_EQ(Toast(), "Gear Garage rebuilt: ★1");
    // Gives the window time to close and the scene time to be built again. The factory view is
    // then fetched anew, because the earlier pointer belongs to the scene before the rebuild.
    RunUntil(engine::Time::timeAsDouble() + 0.6);
    EXPECT_FALSE(WindowMgr::Instance().IsOpen<RebuildWindow>());
    // The scene stands anew around the first floor: one open floor and the next one's pad.
    BaseFactory* rebuilt = GameLogicMgr::Instance()->mCurFacView.Get();
    ASSERT_TRUE(rebuilt);
    EXPECT_LE(rebuilt->mFloorViewDic.size(), 2u);
    EXPECT_EQ(Current().UnlockedFloorNum(), 1);
    EXPECT_FALSE(OfferShown());
    EXPECT_EQ(MainWindow::Instance()->_mMainBottomView->txtWorld->text(), "WORLD 1  ★1");
}

TEST_F(RebuildOfferTest, WithoutThePriceTheConfirmSaysWhatIsMissing) {
    Fill();
    const double price = Current().UpgradeCost();
    // A quarter of the price is held: for a price of 1000 that is 250, and the message asks for
    // the other 750, shortened by ShortStr.
    SetCoins(price / 4);
    OpenWindow();
    RebuildWindow& window = *RebuildWindow::Instance();
    const std::string missing = "Need " + Util::ShortStr(price - price / 4, true) + " more coins";
    EXPECT_EQ(window.txtMissing->text(), missing);
    EXPECT_TRUE(window.imgUnActive->activeSelf());

    // The greyed confirm still answers, with the same sentence as a toast. Level, balance and
    // window stay as they are.
    window.btnConfirm->onClick().Invoke();
    EXPECT_EQ(Current().Level(), 0);
    EXPECT_DOUBLE_EQ(Wallet::Coins(), price / 4);
    EXPECT_EQ(Toast(), missing);
    EXPECT_TRUE(WindowMgr::Instance().IsOpen<RebuildWindow>());

    // The window follows the balance while it is open.
    SetCoins(price);
    RunUntil(engine::Time::timeAsDouble() + 0.1);
    EXPECT_EQ(window.txtMissing->text(), "");
    EXPECT_FALSE(window.imgUnActive->activeSelf());
}

// The button stands in the right column, so the area the camera frames the factory into is the
// same with and without it.
TEST_F(RebuildFixture, TheOfferLeavesTheFramedAreaAsItIsAtEveryScreenSize) {
    // Three proportions, 9:16, 9:20 and 3:4, since the room beside and above the panels changes
    // with the shape of the screen.
    struct Size {
        int width, height;
    } sizes[] = {{540, 960}, {1080, 2400}, {1536, 2048}};
    for (const Size& size : sizes) {
        const std::string at = std::to_string(size.width) + "x" + std::to_string(size.height);
        // Each size gets a fresh engine, and the size is set before Boot so that the interface is
        // laid out for it from the start.
        NewEngine();
        engine::Screen::SetSize(size.width, size.height);
        Boot();
        RunUntil(1.0);
        // Measured in a fresh world, before any floor is filled and while no offer shows; the same
        // measure with the offer up must be equal.
        const engine::Rect before = MeasureHudFreeArea();
        Fill();
        ASSERT_TRUE(OfferShown()) << at;
        EXPECT_EQ(MeasureHudFreeArea(), before) << at;
        // Kept in a local because the pointer found below refers to an element inside it.
        const std::vector<CoverRect> covers = InterfaceCoverRects();
        const CoverRect* cover = nullptr;
        for (const CoverRect& c : covers)
            if (c.name == "BtnRebuild") cover = &c;
        ASSERT_TRUE(cover) << at << ": the button is drawn";
        const engine::Rect free = MeasureHudFreeArea();
        // One pixel of overlap is allowed for rounding at the right edge. The other two checks
        // keep the button within the free area's height.
        EXPECT_GE(cover->rect.xMin(), free.xMax() - 1) << at << ": beside the free area";
        EXPECT_GE(cover->rect.yMin(), free.yMin()) << at;
        EXPECT_LE(cover->rect.yMax(), free.yMax()) << at << ": above the bottom panel";
    }
}

}  // namespace
