/*
 * Plays the part of the player and the game's managers against the real main display: balances,
 * factories, buffs and sounds are changed, and the texts, buttons and icons are read back. Changes
 * reach the display in two ways, by messages that act within the same call and by refresh timers
 * that need frames to pass. Checks without frames before them test the first way, those after
 * Frames the second. A last fixture repeats the flying icons with an asset folder that lacks the
 * tuning asset.
 */
#include "app/Game.h"
#include "app/Launch.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/platform/App.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/Send.h"
#include "framework/core/Util.h"
#include "framework/data/SoundMgr.h"
#include "framework/ui/UIRootTwoD.h"
#include "framework/ui/WindowMgr.h"
#include "game/data/ResConfig.h"
#include "game/economy/CurrencyType.h"
#include "game/economy/DataMgr.h"
#include "game/economy/FactoryMgr.h"
#include "game/economy/ShopMgr.h"
#include "game/economy/UpgradeMgr.h"
#include "game/economy/Wallet.h"
#include "game/windows/SettingWindow.h"
#include "game/windows/main/MainWindow.h"
#include "game/world/FxCoinProxy.h"
#include "support/AssetFixture.h"
#include "support/SceneFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// The real main scene, started until the launcher has opened the main display.
class MainHudTest : public testing::Test {
protected:
    void SetUp() override {
        Launch::SetPlayStartAnim(false);
        // Each frame lasts 0.05 s, and the frame counts below rest on that: 5 frames are 0.25 s,
        // 21 are 1.05 s.
        app = std::make_unique<engine::App>(std::make_unique<engine::HeadlessPlatform>(0.05),
                                            engine::AppConfig{.maxFrames = 1000});
        app->Init(nullptr);
        engine::App::Enable(engine::EngineSystem::Tweens);  // as the game does
        RegisterAllComponents();
        BuildMainScene();
        // Stops in the frame in which the game starts running, since the display is open by then;
        // 40 frames are the limit if it never does.
        for (int i = 0; i < 40 && !Launch::Instance()->inited; ++i) app->RunFrame();
        ASSERT_TRUE(Launch::Instance()->inited);
        hud = MainWindow::Instance();
        ASSERT_TRUE(hud);
        top = hud->_mMainTopView.Get();
        bottom = hud->_mMainBottomView.Get();
        ASSERT_TRUE(top && top->mCoinTxt && top->mDiamondTxt && top->txtIncomePerSec);
        ASSERT_TRUE(bottom && bottom->btnNext && bottom->btnPre);
    }
    // Ends the app before the fixture goes away; the plain pointers to the views must not be used
    // after this.
    void TearDown() override { app.reset(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) app->RunFrame();
    }
    // Reads the object's own switch only: a view inside a hidden parent still counts as shown.
    static bool Shown(const engine::Component* c) { return c->gameObject()->activeSelf(); }

    std::unique_ptr<engine::App> app;
    // These three are borrowed from the scene, not owned, and are set once SetUp has found the
    // display open.
    MainWindow* hud = nullptr;
    MainTopView* top = nullptr;
    MainBottomView* bottom = nullptr;
};

TEST_F(MainHudTest, TheLauncherOpensTheDisplayOnTheNormalLayer) {
    EXPECT_TRUE(Vornex::UI::WindowMgr::Instance().IsOpen<MainWindow>());
    EXPECT_TRUE(hud->gameObject()->activeInHierarchy());
    EXPECT_EQ(hud->transform()->parent(),
              Vornex::UI::UIRootTwoD::Instance()->normalCanvas->transform());
    EXPECT_TRUE(hud->mLeftView && hud->mMainRightView);
}

TEST_F(MainHudTest, CountersShowTheShortFormOfTheBalancesAndFollowThem) {
    // Adding the difference sets the balance to exactly 1234, whatever start-up left in it.
    Wallet::AddCoin(1234 - Wallet::Coins());
    Wallet::AddDiamond(56789 - Wallet::Diamonds());
    EXPECT_EQ(top->mCoinTxt->text(), Util::ShortStr(1234.0, true)) << "a coin change shows at once";
    EXPECT_EQ(top->mDiamondTxt->text(), Util::ShortStr(56789.0, false));
    Frames(5);  // past the 0.2 s refresh
    // Income has no message in this test, so its text is compared only after the timer has had
    // 0.25 s.
    EXPECT_EQ(top->txtIncomePerSec->text(),
              Util::ShortStr(FactoryMgr::Instance().IncomePerSec(), true) + "/S");

    struct Case {
        double coins;
        double diamonds;
    } cases[] = {{0, 0}, {999, 1}, {1.5e6, 2500}, {3.25e12, 1e9}};
    // The first case goes down to 0 from the balances above, so a negative change is covered as
    // well; the later ones go up.
    for (const Case& c : cases) {
        Wallet::AddCoin(c.coins - Wallet::Coins());
        Wallet::AddDiamond(c.diamonds - Wallet::Diamonds());
        EXPECT_EQ(top->mCoinTxt->text(), Util::ShortStr(c.coins, true)) << c.coins;
        EXPECT_EQ(top->mDiamondTxt->text(), Util::ShortStr(c.diamonds, false)) << c.diamonds;
    }
}

TEST_F(MainHudTest, AClosedDisplayHearsNothingAndCatchesUpWhenOpenedAgain) {
    Wallet::AddCoin(100 - Wallet::Coins());
    // A copy of the text, to compare with after the balance has moved on.
    const std::string shown = top->mCoinTxt->text();
    auto& windows = Vornex::UI::WindowMgr::Instance();
    windows.CloseWindow<MainWindow>();
    Frames(2);
    for (SendType id : {SendType::CoinChange, SendType::DiamondChange, SendType::ShowFlyCoin,
                        SendType::BuffChangeProfit, SendType::FactoryChange,
                        SendType::UnlockAllView, SendType::ResearchRefresh}) {
        // Counted against the closed state rather than 0, because others may listen to the same
        // message. Opening must add listeners and closing must remove just as many, or repeated
        // opening would pile them up.
        const size_t before = Send::Instance().ListenerCount(id);
        windows.OpenWindow<MainWindow>();
        const size_t open = Send::Instance().ListenerCount(id);
        windows.CloseWindow<MainWindow>();
        EXPECT_GT(open, before) << ToString(id);
        EXPECT_EQ(Send::Instance().ListenerCount(id), before) << ToString(id);
    }
    // Changed while closed: neither the message nor 0.5 s of frames, more than two refresh
    // periods, may alter the text.
    Wallet::AddCoin(5000);
    Frames(10);  // the refresh timer does not run either
    EXPECT_EQ(top->mCoinTxt->text(), shown);

    windows.OpenWindow<MainWindow>();
    // No frame has run since opening, so the window has to refresh as it opens.
    EXPECT_EQ(top->mCoinTxt->text(), Util::ShortStr(Wallet::Coins(), true));
}

TEST_F(MainHudTest, WorldButtonsFollowTheUnlockedFactories) {
    FactoryMgr& factories = FactoryMgr::Instance();
    ASSERT_GE(factories.mFactoryDic.size(), 2u);
    EXPECT_FALSE(Shown(bottom->btnPre.Get())) << "the first factory";
    EXPECT_FALSE(Shown(bottom->btnNext.Get())) << "the next one is locked";

    FactoryInfo* next = factories.NextFactoryInfo();
    ASSERT_TRUE(next);
    // The whole cost is added on top of the balance, so the purchase can't fail for lack of coins.
    Wallet::AddCoin(next->UnlockCost());
    // Buys the next factory and moves to it in one call, which makes the way back appear.
    ASSERT_TRUE(factories.EnterNextWorld());
    EXPECT_TRUE(Shown(bottom->btnPre.Get())) << "FactoryChange refreshes at once";
    EXPECT_FALSE(Shown(bottom->btnNext.Get()));

    bottom->btnPre->onClick().Invoke();
    EXPECT_EQ(factories.CurFactoryID(), factories.MinFactoryID);
    // 12 frames are 0.6 s, just past the timer's period.
    Frames(12);  // the 0.5 s timer catches a change that sent no message
    EXPECT_FALSE(Shown(bottom->btnPre.Get()));
    EXPECT_TRUE(Shown(bottom->btnNext.Get())) << "the second factory is unlocked now";
    // The dot is tied to a locked factory that could be bought, so an unlocked neighbour shows the
    // button without it.
    EXPECT_FALSE(bottom->NextRedPoint->activeSelf()) << "the next factory is not locked";

    bottom->btnNext->onClick().Invoke();
    EXPECT_EQ(factories.CurFactoryID(), factories.MinFactoryID + 1);
}

TEST_F(MainHudTest, TheProfitOfferHidesWhileAProfitBuffRunsAndTheTopBarShowsIt) {
    MainRightView* right = hud->mMainRightView.Get();
    ASSERT_TRUE(right && right->btnProfitMulti && top->mProfitTopBuffView);
    EXPECT_TRUE(Shown(right->btnProfitMulti.Get()));
    EXPECT_FALSE(Shown(top->mProfitTopBuffView.Get()));

    ShopMgr::Instance().OpenDefaultBuff(300);
    EXPECT_FALSE(Shown(right->btnProfitMulti.Get())) << "BuffChangeProfit refreshes at once";
    Frames(5);
    ASSERT_TRUE(Shown(top->mProfitTopBuffView.Get()));
    // About 299.75 s are left after five frames, nearly ten times the bar's 30 s, and the fill has
    // to stop at 1.
    EXPECT_FLOAT_EQ(top->mProfitTopBuffView->imgProgress->fillAmount(), 1) << "300 s of 30: full";
}

TEST_F(MainHudTest, TheResearchButtonCarriesARedDotWhileResearchCanBeBought) {
    MainLeftView* left = hud->mLeftView.Get();
    ASSERT_TRUE(left && left->LabsRedPoint);
    const int facID = FactoryMgr::Instance().CurFactoryID();
    Wallet::AddCoin(-Wallet::Coins());
    Frames(21);  // past the 1 s refresh
    // Compared with the live count and not with false, so the check holds whatever can be bought
    // with no coins.
    EXPECT_EQ(left->LabsRedPoint->activeSelf(),
              UpgradeMgr::Instance().GetCanUpgradeCount(facID) > 0);
    Wallet::AddCoin(1e30);
    ASSERT_GT(UpgradeMgr::Instance().GetCanUpgradeCount(facID), 0);
    // The dot has no message to react to a richer wallet here, so another 1.05 s must pass before
    // it is read.
    Frames(21);
    EXPECT_TRUE(left->LabsRedPoint->activeSelf());
}

TEST_F(MainHudTest, TheSettingsPanelTogglesSoundAndVibration) {
    auto& windows = Vornex::UI::WindowMgr::Instance();
    ASSERT_TRUE(top->btnSettings);
    top->btnSettings->onClick().Invoke();
    ASSERT_TRUE(windows.IsOpen<SettingWindow>());
    SettingWindow* settings = SettingWindow::Instance();
    ASSERT_TRUE(settings && settings->btnSound && settings->btnVibration && settings->btnClose);
    DataMgr* data = DataMgr::Instance();
    EXPECT_EQ(settings->txtSound->text(), "SOUND ON");
    EXPECT_EQ(settings->txtVibration->text(), "VIBRATION ON");

    settings->btnSound->onClick().Invoke();
    EXPECT_FALSE(data->KeySound->Val());
    EXPECT_EQ(settings->txtSound->text(), "SOUND OFF");
    EXPECT_FLOAT_EQ(SoundMgr::Instance()->soundSource->volume(), 0) << "sounds muted";
    EXPECT_FLOAT_EQ(SoundMgr::Instance()->bgSource->volume(), 0) << "music muted";
    settings->btnVibration->onClick().Invoke();
    EXPECT_FALSE(data->KeyVibration->Val());
    EXPECT_EQ(settings->txtVibration->text(), "VIBRATION OFF");

    settings->btnClose->onClick().Invoke();
    EXPECT_FALSE(windows.IsOpen<SettingWindow>());
    // The button still exists after closing and can be invoked. Had the window heard it, the
    // setting would have flipped back to on.
    settings->btnSound->onClick().Invoke();  // closed: deaf
    EXPECT_FALSE(data->KeySound->Val());

    windows.OpenWindow<SettingWindow>();
    // Also shows that reopening attaches the handler once: handled twice, the click would switch
    // sound on and off again.
    settings->btnSound->onClick().Invoke();
    EXPECT_TRUE(data->KeySound->Val());
    EXPECT_FLOAT_EQ(SoundMgr::Instance()->soundSource->volume(), 1);
}

TEST_F(MainHudTest, TheCoinsWorldPositionLiesUnderTheCoinIcon) {
    Frames(5);  // the camera has settled on the play view
    engine::Camera* camera = engine::Camera::main();
    ASSERT_TRUE(camera);
    // The centre of the icon goes from canvas units to screen pixels, so that it can be compared
    // with a point seen by the camera.
    const engine::Vector2 icon = engine::Canvas::CanvasToScreen(
        top->mCoinIcon->GetComponent<engine::RectTransform>()->CanvasRect().center());
    const engine::Vector3 seen = camera->WorldToScreenPoint(hud->WorldPosOfCoin());
    EXPECT_NEAR(seen.x, icon.x, 1);
    // The two heights are measured from opposite edges, so one is turned round: on a screen 1920
    // high, a camera point at 1800 lies at 120 in the icon's measure.
    EXPECT_NEAR(engine::Screen::height() - seen.y, icon.y, 1);
    EXPECT_GT(seen.z, 0) << "in front of the camera";
}

// The flying icons that are on their way, in the interface's top layer.
std::vector<FxCoinProxy*> FlyingIcons() {
    std::vector<FxCoinProxy*> out;
    engine::Transform* layer = Vornex::UI::UIRootTwoD::Instance()->systemCanvas->transform();
    for (int i = 0; i < layer->childCount(); ++i) {
        engine::GameObject* go = layer->GetChild(i)->gameObject();
        // Icons given back to the pool may stay in the layer, switched off, and the layer holds
        // windows too. Only active objects with the clone's name count as flying.
        if (go->activeSelf() && go->name() == "FxFly(Clone)")
            if (auto* coin = go->GetComponent<FxCoinProxy>()) out.push_back(coin);
    }
    return out;
}

// Gives an empty text when the image or sprite is missing, so a check for a name fails with a
// message instead of following a null.
std::string SpriteOf(const FxCoinProxy* coin) {
    return coin->imgCoin && coin->imgCoin->sprite() ? coin->imgCoin->sprite()->name() : "";
}

TEST_F(MainHudTest, FlyingIconsBurstOutThenFlyToTheirCounterAndGoBackToThePool) {
    engine::LogCapture log;
    // The message is handled within the call, so its effect, or the lack of one, can be checked
    // without a frame. The last value is the number of icons.
    Send::SendMsg(SendType::ShowFlyCoin, {static_cast<CurrencyType>(7), engine::Vector3(0), 3});
    EXPECT_TRUE(FlyingIcons().empty()) << "another currency is ignored";
    EXPECT_LT(log.Find("ShowFlyEffect"), 0);

    Send::SendMsg(SendType::ShowFlyCoin, {CurrencyType::Cash, engine::Vector3(0), 3});
    EXPECT_GE(log.Find("ShowFlyEffect"), 0);
    std::vector<FxCoinProxy*> coins = FlyingIcons();
    ASSERT_EQ(coins.size(), 3u);
    const engine::Vector2 counter =
        top->mCoinIcon->GetComponent<engine::RectTransform>()->CanvasRect().center();
    for (FxCoinProxy* coin : coins) {
        EXPECT_NE(SpriteOf(coin).find("coin_02"), std::string::npos) << SpriteOf(coin);
        EXPECT_EQ(coin->spawnPos, coins[0]->spawnPos) << "all start from one point";
        // The burst takes each icon three quarters of its own unit length from the start: with a
        // unit of 100 that is 75, in whatever direction.
        EXPECT_NEAR(glm::length(coin->flyPos - coin->spawnPos), 0.75f * coin->unitLength, 0.01f);
        EXPECT_NEAR(coin->targetPos.x, counter.x, 0.01f);
        EXPECT_NEAR(coin->targetPos.y, counter.y, 0.01f);
    }
    // References instead of plain pointers: they turn false when an object is destroyed, which
    // tells that apart from one merely switched off in the pool.
    std::vector<engine::Ref<engine::GameObject>> objects;
    for (FxCoinProxy* coin : coins) objects.emplace_back(coin->gameObject());

    Frames(100);  // 5 s: burst, flight and landing are long over
    EXPECT_TRUE(FlyingIcons().empty());
    for (auto& go : objects) {
        ASSERT_TRUE(go) << "given back, not destroyed";
        EXPECT_FALSE(go->activeSelf());
    }

    // A different currency on purpose: an object that last showed a coin must get the diamond's
    // sprite when it is taken out again.
    Send::SendMsg(SendType::ShowFlyCoin, {CurrencyType::Diamond, engine::Vector3(0), 1});
    coins = FlyingIcons();
    ASSERT_EQ(coins.size(), 1u);
    EXPECT_NE(SpriteOf(coins[0]).find("diamond_11"), std::string::npos) << SpriteOf(coins[0]);
    // The pool may hand out any of the three, so the new icon is looked for among all of them.
    EXPECT_TRUE(std::any_of(objects.begin(), objects.end(), [&](const auto& go) {
        return go.Get() == coins[0]->gameObject();
    })) << "the pool's object is reused";
}

// The same game with an asset folder that has no tuning asset: the built-in values stand in.
class MainHudWithoutTuningTest : public MainHudTest {
protected:
    // Mirrors the shipped assets by links, except for Cfg, which becomes a real folder holding the
    // string table alone. The base SetUp comes last because start-up already reads from this
    // folder.
    void SetUp() override {
        const std::filesystem::path shipped = GS_SOURCE_ASSETS;
        for (const auto& entry : std::filesystem::directory_iterator(shipped))
            if (entry.path().filename() != "Cfg")
                std::filesystem::create_directory_symlink(entry.path(),
                                                          root.Path() / entry.path().filename());
        std::filesystem::create_directories(root.Path() / "Cfg");
        std::filesystem::copy_file(shipped / "Cfg/string_config.json",
                                   root.Path() / "Cfg/string_config.json");
        MainHudTest::SetUp();
    }
    // A member, so the folder exists before SetUp fills it and is still there when TearDown ends
    // the app.
    gs::test::TempAssetRoot root;
};

TEST_F(MainHudWithoutTuningTest, FlyingIconsUseTheBuiltInIcons) {
    // Makes sure the tuning asset really is absent; otherwise the test would pass on its values.
    ASSERT_EQ(ResConfig::Default(), nullptr);
    Send::SendMsg(SendType::ShowFlyCoin, {CurrencyType::Diamond, engine::Vector3(0), 2});
    std::vector<FxCoinProxy*> coins = FlyingIcons();
    ASSERT_EQ(coins.size(), 2u);
    // A default-constructed ResConfig carries the built-in names, so the expected sprite comes
    // from the same place as the fallback.
    EXPECT_NE(SpriteOf(coins[0]).find(ResConfig().Sprite_Diamond), std::string::npos);
    Frames(100);
    // The whole flight, back to the pool, has to work on built-in values too, not just the choice
    // of sprite.
    EXPECT_TRUE(FlyingIcons().empty());
}

}  // namespace
