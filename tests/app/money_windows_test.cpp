// The windows that spend money, in the booted game: research, shop, new floor, new world, and
// the bottom bar's unlock of the next world.
#include "app/Game.h"
#include "app/Launch.h"
#include "app/tools/BootedGameTest.h"
#include "engine/core/Application.h"
#include "engine/platform/App.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LoopList.h"
#include "framework/core/Send.h"
#include "framework/core/Util.h"
#include "framework/data/ObjectPool.h"
#include "framework/ui/WindowMgr.h"
#include "game/data/Layers.h"
#include "game/economy/CurrencyType.h"
#include "game/economy/FactoryMgr.h"
#include "game/economy/ShopMgr.h"
#include "game/economy/UpgradeMgr.h"
#include "game/economy/Wallet.h"
#include "game/windows/MsgTipWindow.h"
#include "game/windows/NewFloorWindow.h"
#include "game/windows/NewWorldWindow.h"
#include "game/windows/ShopWindow.h"
#include "game/windows/UpgradeWindow.h"
#include "game/windows/main/MainWindow.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>

namespace {

using Vornex::UI::WindowMgr;

// Drives the booted game frame by frame: a test sets the balances, invokes a button's onClick
// directly, and reads back the widgets' texts and active flags. No pointer is involved, so these
// tests cover what the handlers do and not whether a finger could reach the button.
class MoneyWindowsTest : public testsupport::BootedGameTest {
protected:
    void SetUp() override {
        // The base fixture is set up before Boot. Starting takes several frames, so the loop runs
        // up to 40 and stops as soon as inited is set. If it never is, the fatal assert ends SetUp
        // and gtest skips the test body.
        BootedGameTest::SetUp();
        Boot();
        for (int i = 0; i < 40 && !Launch::Instance()->inited; ++i) app->RunFrame();
        ASSERT_TRUE(Launch::Instance()->inited);
        Frames(2);
    }
    // A frame here is 0.05 s of game time, so 25 frames are 1.25 s and 12 frames are 0.6 s, just
    // past the windows' half-second refresh.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) app->RunFrame();
    }
    // Adds the difference instead of writing the balance: with 1000 held, SetCoins(0) adds -1000.
    // The change thus goes through AddCoin, and whatever follows a coin change reacts to it.
    static void SetCoins(double v) { Wallet::AddCoin(v - Wallet::Coins()); }
    static void SetDiamonds(double v) { Wallet::AddDiamond(v - Wallet::Diamonds()); }
    // Null counts as not shown. Only the object's own flag is read, so a hidden parent makes no
    // difference to the answer.
    static bool Shown(const engine::Component* c) { return c && c->gameObject()->activeSelf(); }
    // Answers an empty string while the tip is closed, so a text left in it from an earlier
    // message cannot satisfy a comparison.
    static std::string Toast() {
        MsgTipWindow* tip = MsgTipWindow::Instance();
        return tip && tip->hasOpen ? tip->txtTitle->text() : std::string();
    }
    // The shown row of the research entry, after the list laid its rows out.
    static UpgradeView* RowOf(UpgradePanelProxy& panel, const UpgradeInfo* info) {
        // The layout is forced first so that the list has bound its rows before they are searched.
        // A row must both hold the entry and be active. When none does the result is null, which
        // callers have to check.
        engine::Canvas::ForceUpdateCanvases();
        for (auto& view : panel.viewList)
            if (view->upgradeInfo == info && view->ItemGO && view->ItemGO->activeSelf())
                return view.get();
        return nullptr;
    }
    // Takes the first entry of the list with this profit type, or null when there is none.
    static UpgradeInfo* Entry(UpgradeType type, int factoryId, ProfitType profit) {
        for (UpgradeInfo* info : UpgradeMgr::Instance().GetTypeList(type, factoryId))
            if (info->Ref().ProfitType == profit) return info;
        return nullptr;
    }
};

TEST_F(MoneyWindowsTest, ResearchOpensOnCommonSwitchesTabsAndKeepsTheLastOne) {
    auto& windows = WindowMgr::Instance();
    // Goes through the main display's own button, so the link from that button to the window is
    // tested along with the window.
    MainWindow::Instance()->mLeftView->btnLabs->onClick().Invoke();
    ASSERT_TRUE(windows.IsOpen<UpgradeWindow>());
    UpgradeWindow* research = UpgradeWindow::Instance();
    ASSERT_TRUE(research->common && research->epic && research->btnClose);
    const int facID = FactoryMgr::Instance().CurFactoryID();
    EXPECT_TRUE(research->common->ItemGO->activeSelf());
    EXPECT_FALSE(research->epic->ItemGO->activeSelf());
    // Both tabs are filled from the current factory's lists at opening, the hidden one included,
    // which is why the epic count can be checked before its tab was ever chosen.
    EXPECT_EQ(research->common->infoList.size(),
              UpgradeMgr::Instance().GetTypeList(UpgradeType::Common, facID).size());
    EXPECT_EQ(research->epic->infoList.size(),
              UpgradeMgr::Instance().GetTypeList(UpgradeType::Epic, facID).size());

    research->epic->btnTitle->onClick().Invoke();
    EXPECT_EQ(research->upgradeType, UpgradeType::Epic);
    EXPECT_FALSE(research->common->ItemGO->activeSelf());
    EXPECT_TRUE(research->epic->ItemGO->activeSelf());

    research->btnClose->onClick().Invoke();
    Frames(10);
    EXPECT_FALSE(windows.IsOpen<UpgradeWindow>());
    research->common->btnTitle->onClick().Invoke();  // closed: the tabs are deaf
    EXPECT_EQ(research->upgradeType, UpgradeType::Epic);
    windows.OpenWindow<UpgradeWindow>();
    EXPECT_TRUE(research->epic->ItemGO->activeSelf()) << "reopening keeps the last tab";
}

// Counts rows after one opening and again after five more. A window that made new rows at each
// opening would show larger numbers the second time.
TEST_F(MoneyWindowsTest, RowsAreMadeOnceAndReusedAtEveryOpening) {
    auto& windows = WindowMgr::Instance();
    auto counts = [] {
        UpgradeWindow* r = UpgradeWindow::Instance();
        ShopWindow* s = ShopWindow::Instance();
        // The checks below use these positions: 0 is the cells built by the common list, 1 and 2
        // the rows of the two tabs, 3 and 4 the rows of the two shop groups, 5 the children beside
        // and including the time warp template.
        return std::array<size_t, 6>{
            r->common->circularScroll->builtItemCount(),
            r->common->viewList.size(),
            r->epic->viewList.size(),
            s->timeWarpGroup->viewList.size(),
            s->boostGroup->viewList.size(),
            static_cast<size_t>(s->timeWarpGroup->itemPrefab->transform()->parent()->childCount())};
    };
    // One cycle shows both research tabs and the shop on top, then closes both. The last call asks
    // for the common tab again because the window keeps its tab between openings, and every cycle
    // is meant to start alike.
    auto openBoth = [&] {
        windows.OpenWindow<UpgradeWindow>();
        Frames(2);
        UpgradeWindow::Instance()->ChangeUpgradeType(UpgradeType::Epic);
        windows.OpenWindow<ShopWindow>();
        Frames(8);
        windows.CloseWindow<ShopWindow>();
        windows.CloseWindow<UpgradeWindow>();
        Frames(8);
        UpgradeWindow::Instance()->ChangeUpgradeType(UpgradeType::Common);
    };
    openBoth();
    const auto first = counts();
    // Without these two checks the final comparison would also pass on lists that stayed empty.
    EXPECT_GT(first[0], 0u);
    EXPECT_GT(first[2], 0u);
    EXPECT_EQ(first[3], ShopMgr::Instance().GetTypeList(ItemType::TimeWarp).size());
    EXPECT_EQ(first[4], ShopMgr::Instance().GetTypeList(ItemType::Boost).size());
    // The template is itself a child of the same parent, hence the one extra: four time warps
    // would give five children.
    EXPECT_EQ(first[5], first[3] + 1) << "one row per item beside the hidden template";
    for (int i = 0; i < 5; ++i) openBoth();
    EXPECT_EQ(counts(), first);
}

TEST_F(MoneyWindowsTest, ShopRowsBeyondTheItemsOfTheTableAreHidden) {
    auto& windows = WindowMgr::Instance();
    // The first opening builds rows for the full table. Only then is the table shortened, so the
    // second opening finds more rows than items.
    windows.OpenWindow<ShopWindow>();
    windows.CloseWindow<ShopWindow>();
    Frames(8);
    auto& timeWarps = ShopMgr::Instance().mItemInfoDic[ItemType::TimeWarp];
    ASSERT_GE(timeWarps.size(), 2u);
    // The reference is to the manager's own list, so the shop sees the change. Shrinking it
    // releases the entries behind the first, and a spare row that kept its pointer could be left
    // with a freed item; the check for null below covers that.
    timeWarps.resize(1);  // the table now lists one time warp
    windows.OpenWindow<ShopWindow>();
    auto& rows = ShopWindow::Instance()->timeWarpGroup->viewList;
    ASSERT_GE(rows.size(), 2u);
    EXPECT_TRUE(rows[0]->ItemGO->activeSelf()) << "its row stays";
    EXPECT_EQ(rows[0]->info, timeWarps[0].get());
    for (size_t i = 1; i < rows.size(); ++i) {
        EXPECT_FALSE(rows[i]->ItemGO->activeSelf()) << i;
        EXPECT_EQ(rows[i]->info, nullptr);
    }
}

TEST_F(MoneyWindowsTest, ResearchRowsShowWhatCanBeBoughtAndBuyOnlyThat) {
    const int facID = FactoryMgr::Instance().CurFactoryID();
    UpgradeInfo* price = Entry(UpgradeType::Common, facID, ProfitType::ProductPrice);
    ASSERT_TRUE(price);
    // The texts checked later, LV 0 and then LV 1, hold only from this starting level.
    ASSERT_EQ(price->Level(), 0);
    WindowMgr::Instance().OpenWindow<UpgradeWindow>();
    UpgradePanelProxy& common = *UpgradeWindow::Instance()->common;

    // Not affordable: greyed, and the advert offers the level.
    SetCoins(0);
    Frames(12);  // the half-second refresh follows the balance
    UpgradeView* row = RowOf(common, price);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->txtLv->text(), "LV 0");
    EXPECT_EQ(row->txtCost->text(), Util::ShortStr(price->GetCost(), false));
    EXPECT_TRUE(row->trBtnUnactive->gameObject()->activeSelf());
    ASSERT_TRUE(Shown(row->btnFree.Get()));
    EXPECT_EQ(row->txtFreeCount->text(), "level+1");
    row->btnUpgrade->onClick().Invoke();
    EXPECT_EQ(price->Level(), 0) << "a greyed button buys nothing";

    // Affordable: one tap pays the price and the floors' price follows.
    FloorInfo* floor = FactoryMgr::Instance().CurFactoryInfo()->FloorByNum(1);
    // Unit price and cost are both read before the tap, because the purchase raises the level they
    // depend on.
    const double unitBefore = floor->UnitPrice();
    const double cost = price->GetCost();
    SetCoins(cost + 5);
    Frames(12);
    EXPECT_FALSE(row->trBtnUnactive->gameObject()->activeSelf());
    EXPECT_FALSE(Shown(row->btnFree.Get()));
    // The balance is read back instead of taken as cost + 5, since SetCoins reaches its value by
    // adding a difference of doubles, which may round.
    const double held = Wallet::Coins();
    row->btnUpgrade->onClick().Invoke();
    EXPECT_EQ(price->Level(), 1);
    EXPECT_DOUBLE_EQ(Wallet::Coins(), held - cost);
    EXPECT_GT(floor->UnitPrice(), unitBefore);
    // No frame has run since the tap, so the new level on the row cannot come from the half-second
    // refresh.
    row = RowOf(common, price);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->txtLv->text(), "LV 1") << "ResearchRefresh redraws at once";
    EXPECT_EQ(row->txtFill->text(), price->GetProfitStr(0));
}

TEST_F(MoneyWindowsTest, EveryResearchRowShowsTheIconOfTheCurrencyItsPriceIsIn) {
    WindowMgr::Instance().OpenWindow<UpgradeWindow>();
    UpgradeWindow* research = UpgradeWindow::Instance();
    struct Case {
        UpgradeType type;
        const char* icon;
    } cases[] = {{UpgradeType::Common, "coin_02"}, {UpgradeType::Epic, "diamond_11"}};
    for (const Case& c : cases) {
        research->ChangeUpgradeType(c.type);
        Frames(4);
        UpgradePanelProxy& panel =
            c.type == UpgradeType::Common ? *research->common : *research->epic;
        // Counts the rows really compared. A tab in which every row was skipped would otherwise
        // pass without checking one icon.
        int rows = 0;
        for (const auto& row : panel.viewList) {
            // Rows without an entry are skipped, and so are those whose buy button is hidden, as
            // it is at the maximum level.
            if (!row->upgradeInfo || !Shown(row->btnUpgrade.Get())) continue;
            ++rows;
            ASSERT_TRUE(row->imgCurrency && row->imgCurrency->sprite());
            // Looks for the icon's name inside the sprite's name, so a prefix or suffix around it
            // does not matter.
            EXPECT_NE(row->imgCurrency->sprite()->name().find(c.icon), std::string::npos)
                << row->upgradeInfo->Ref().Name << " shows " << row->imgCurrency->sprite()->name();
        }
        EXPECT_GT(rows, 0);
    }
}

TEST_F(MoneyWindowsTest, AResearchAtItsMaximumShowsAsSuchAndCannotBeBought) {
    const int facID = FactoryMgr::Instance().CurFactoryID();
    // One entry from each tab, because the two tabs are priced in different currencies; both
    // balances are filled and compared for that reason.
    struct Case {
        UpgradeType type;
        ProfitType profit;
    } cases[] = {{UpgradeType::Common, ProfitType::ConveyorSpeed},
                 {UpgradeType::Epic, ProfitType::ProductPrice}};
    WindowMgr::Instance().OpenWindow<UpgradeWindow>();
    UpgradeWindow* research = UpgradeWindow::Instance();
    for (const Case& c : cases) {
        UpgradeInfo* info = Entry(c.type, facID, c.profit);
        ASSERT_TRUE(info) << static_cast<int>(c.type);
        research->ChangeUpgradeType(c.type);
        UpgradePanelProxy& panel =
            c.type == UpgradeType::Common ? *research->common : *research->epic;
        // Sets the level directly, without paying for the steps. The large balances then make sure
        // that a refusal comes from the maximum and not from a lack of money.
        info->mLevel.SetVal(info->Ref().Max);
        SetCoins(1e30);
        SetDiamonds(1e9);
        Frames(12);
        UpgradeView* row = RowOf(panel, info);
        ASSERT_TRUE(row) << info->Ref().Name;
        EXPECT_TRUE(row->isMax);
        EXPECT_TRUE(Shown(row->imgOver.Get()));
        EXPECT_FALSE(Shown(row->btnUpgrade.Get()));
        EXPECT_FALSE(Shown(row->btnFree.Get()));
        EXPECT_FLOAT_EQ(row->imgFill->fillAmount(), 1);
        const double coins = Wallet::Coins(), diamonds = Wallet::Diamonds();
        // Both buttons are hidden by now, so the handlers are called themselves: they must refuse
        // on their own, leaving the level and both balances as they were.
        row->OnUpgradeClick();
        row->OnFreeClick();
        EXPECT_EQ(info->Level(), info->Ref().Max) << info->Ref().Name;
        EXPECT_DOUBLE_EQ(Wallet::Coins(), coins);
        EXPECT_DOUBLE_EQ(Wallet::Diamonds(), diamonds);
    }
}

TEST_F(MoneyWindowsTest, ATimeWarpPaysTheCoinsItsRowPromises) {
    MainWindow::Instance()->mLeftView->btnShop->onClick().Invoke();
    ASSERT_TRUE(WindowMgr::Instance().IsOpen<ShopWindow>());
    ShopWindow* shop = ShopWindow::Instance();
    auto& rows = shop->timeWarpGroup->viewList;
    ASSERT_FALSE(rows.empty());
    // Declared before the subscription whose callback writes to it, so it outlives that callback.
    // Argument 0 of the message is the currency and argument 2 the number of coins that fly.
    int flights = 0;
    engine::Subscription fly =
        Send::Subscribe(SendType::ShowFlyCoin, BroadcastCallBack([&](const MsgPayload& p) {
                            EXPECT_EQ(MsgArg<CurrencyType>(p, 0), CurrencyType::Cash);
                            flights += MsgArg<int>(p, 2);
                        }));
    for (auto& row : rows) {
        const RefShop& ref = row->info->Ref();
        const double income = FactoryMgr::Instance().IncomeBasePerSec();
        // Value is the number of seconds of income paid at once. An income of 10 per second and a
        // Value of 3600 would give 36000 coins, and the 1000 held would become 37000.
        const double gain = income * ref.Value;
        EXPECT_EQ(row->txtTitle->text(), Util::ShortStr(gain, false)) << ref.Desc;
        EXPECT_EQ(row->txtCost->text(), std::to_string(ref.Param));
        EXPECT_EQ(row->txtMul->text(), ref.Desc);
        SetCoins(1000);
        // Exactly the price is held, so the sale must accept equality and leave zero.
        SetDiamonds(ref.Param);
        row->button->onClick().Invoke();
        EXPECT_DOUBLE_EQ(Wallet::Coins(), 1000 + gain) << ref.Desc;
        EXPECT_DOUBLE_EQ(Wallet::Diamonds(), 0);
        EXPECT_EQ(Toast(), ShopItemInfo::TimeWarpGainText(gain));
    }
    // Checked before the refused purchase below, so the total covers the successful ones: one
    // batch of kFlyCoinCount for each row.
    EXPECT_EQ(flights, static_cast<int>(rows.size()) * GroupItemView::kFlyCoinCount);

    // Without the diamonds nothing changes.
    SetCoins(1000);
    // One diamond short of the price. The toast showing until now was the last gain, so the text
    // below can only come from this refusal.
    SetDiamonds(rows[0]->info->Ref().Param - 1);
    rows[0]->button->onClick().Invoke();
    EXPECT_DOUBLE_EQ(Wallet::Coins(), 1000);
    EXPECT_EQ(Toast(), "Not much diamonds");
}

TEST_F(MoneyWindowsTest, ABoostRowExtendsTheProfitBuff) {
    WindowMgr::Instance().OpenWindow<ShopWindow>();
    ShopWindow* shop = ShopWindow::Instance();
    ASSERT_FALSE(shop->boostGroup->viewList.empty());
    GroupItemView& row = *shop->boostGroup->viewList[0];
    const RefShop& ref = row.info->Ref();
    EXPECT_EQ(row.txtMul->text(), "X2");
    EXPECT_EQ(row.txtTitle->text(), ref.Desc);
    SetDiamonds(ref.Param);
    row.button->onClick().Invoke();
    EXPECT_DOUBLE_EQ(Wallet::Diamonds(), 0);
    // Whole-second end time against the fractional clock: up to a second (and a tick) short.
    EXPECT_NEAR(ShopMgr::Instance().QueryProfitMultiTime(), ref.Value, 2.0);
    // The first tap left no diamonds, so the same row now refuses.
    row.button->onClick().Invoke();
    EXPECT_EQ(Toast(), "Not much diamonds");
}

TEST_F(MoneyWindowsTest, AnOpenedFloorTurnsInTheNewFloorWindowUntilOK) {
    FactoryInfo* factory = FactoryMgr::Instance().CurFactoryInfo();
    FloorInfo* floor = factory->FloorByNum(2);
    ASSERT_TRUE(floor);
    // Calls the floor's own unlock step, with no pad and no payment. The window has to open as a
    // consequence of it.
    floor->OnSuccessUnlocked();
    ASSERT_TRUE(WindowMgr::Instance().IsOpen<NewFloorWindow>());
    NewFloorWindow* window = NewFloorWindow::Instance();
    ASSERT_EQ(window->mFloorInfo, floor);
    // Keeps a plain pointer to the model, because the window clears mModel on closing and the
    // object itself is still examined after that.
    engine::GameObject* model = window->mModel.Get();
    ASSERT_TRUE(model);
    EXPECT_EQ(model->transform()->parent(), window->mModelContainer.Get());
    EXPECT_EQ(model->layer(), static_cast<int>(LayerEnums::UI));
    ASSERT_TRUE(window->mPreviewCamera && window->mPreviewCamera->enabled());
    // The preview camera and the main camera are told apart by layer: on the UI layer the model
    // appears in the window's picture and not a second time in the scene.
    EXPECT_TRUE(window->mPreviewCamera->Draws(model->layer()));
    EXPECT_FALSE(engine::Camera::main()->Draws(model->layer())) << "the scene never shows it";
    ASSERT_TRUE(window->mPreviewImage);
    EXPECT_EQ(window->mPreviewImage->texture(), window->mPreviewCamera->targetTexture())
        << "the window shows what its camera draws";

    // One full turn every five seconds.
    const float before = window->mModelContainer->localEulerAngles().y;
    Frames(25);  // 1.25 s
    // Adding 720 before the remainder keeps the difference positive when the angle wraps. From 350
    // to 80 it is 80 - 350 + 720 = 450, which leaves 90. At 72 degrees per second 1.25 s is also
    // 90, and the tolerance of 6 exceeds one frame's 3.6.
    float turned = std::fmod(window->mModelContainer->localEulerAngles().y - before + 720.f, 360.f);
    EXPECT_NEAR(turned, 90.f, 6.f);

    // Back in the pool with the layers it came with, for the scene's next use of it.
    window->btnOK->onClick().Invoke();
    Frames(10);
    EXPECT_FALSE(WindowMgr::Instance().IsOpen<NewFloorWindow>());
    EXPECT_FALSE(window->mModel);
    EXPECT_FALSE(model->activeSelf()) << "back in the pool";
    EXPECT_NE(model->layer(), static_cast<int>(LayerEnums::UI));
    EXPECT_FALSE(window->mPreviewCamera->enabled());

    window->OpenWindow(nullptr);
    EXPECT_FALSE(WindowMgr::Instance().IsOpen<NewFloorWindow>()) << "no floor, no window";
}

TEST_F(MoneyWindowsTest, TheBottomBarUnlocksTheNextWorldOnceItsPriceIsHeld) {
    MainEggBottomView* bar = MainWindow::Instance()->mainEggBottomView.Get();
    ASSERT_TRUE(bar && bar->mBtnUnlock && bar->mTxtUnlockCost);
    FactoryMgr& factories = FactoryMgr::Instance();
    FactoryInfo* next = factories.NextFactoryInfo();
    ASSERT_TRUE(next && !next->IsUnlock());
    const int first = factories.CurFactoryID();

    // One coin below the price the button is visible but cannot be pressed. No frames run between
    // the balance changes and the checks, so the bar has to follow the coin change itself.
    SetCoins(next->UnlockCost() - 1);
    ASSERT_TRUE(Shown(bar->mBtnUnlock.Get()));
    EXPECT_FALSE(bar->mBtnUnlock->interactable());
    EXPECT_EQ(bar->mTxtUnlockCost->text(), Util::ShortStr(next->UnlockCost(), true));
    SetCoins(next->UnlockCost());
    EXPECT_TRUE(bar->mBtnUnlock->interactable()) << "the coin change refreshes it at once";

    bar->mBtnUnlock->onClick().Invoke();
    EXPECT_EQ(factories.CurFactoryID(), first + 1);
    EXPECT_TRUE(next->IsUnlock());
    EXPECT_DOUBLE_EQ(Wallet::Coins(), next->UnlockCost()) << "the price is held, not spent";
}

TEST_F(MoneyWindowsTest, TheNewWorldWindowEntersTheLockedWorldItStandsOver) {
    // A locked world shown as the current one (a save that moved on without unlocking it).
    FactoryMgr& factories = FactoryMgr::Instance();
    // Fetched before the move, since afterwards this world is the current one and no longer the
    // next.
    FactoryInfo* second = factories.NextFactoryInfo();
    ASSERT_TRUE(second && !second->IsUnlock());
    SetCoins(0);
    factories.NextFactor(true);
    Frames(3);
    ASSERT_TRUE(WindowMgr::Instance().IsOpen<NewWorldWindow>());
    NewWorldWindow* window = NewWorldWindow::Instance();
    EXPECT_EQ(window->txtDesc->text(), "COMPLETE World\nTO ENTER\nNext World!");
    EXPECT_EQ(window->textCost->text(), Util::ShortStr(second->UnlockCost(), false));
    ASSERT_EQ(window->pointList.size(), 1u);
    EXPECT_TRUE(window->pointList[0]->imgYes->activeSelf());
    EXPECT_TRUE(window->imgUnActive->activeSelf());
    // Invoked while the grey cover is up and no coins are held, so the handler itself has to
    // refuse.
    window->btnEnter->onClick().Invoke();
    EXPECT_FALSE(second->IsUnlock()) << "greyed: nothing happens";

    SetCoins(second->UnlockCost());
    // A single frame is enough here: the open window compares the balance again without waiting
    // for a half-second refresh.
    Frames(1);
    EXPECT_FALSE(window->imgUnActive->activeSelf());
    window->btnEnter->onClick().Invoke();
    EXPECT_TRUE(second->IsUnlock());
    EXPECT_EQ(factories.CurFactoryID(), second->RefFactoryID());
    Frames(10);
    EXPECT_FALSE(WindowMgr::Instance().IsOpen<NewWorldWindow>()) << "the scene closes it";
}

}  // namespace
