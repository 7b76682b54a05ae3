/*
 * Keeps the balance counters, the income and the buff views current, and flies icons to a counter
 * when asked. RefreshFixed reads every value again on the timer, while balance messages write
 * their counter straight from the payload in between. For the effect, ShowFlyCoin picks the icon
 * and sprite of the currency, then ShowFlyEffect converts the start to canvas coordinates and
 * launches pooled objects. The effect changes no balance: whoever sends the message pays
 * separately.
 */
#include "game/windows/main/MainTopView.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/Send.h"
#include "framework/core/Util.h"
#include "framework/data/ObjectPool.h"
#include "framework/data/SoundMgr.h"
#include "framework/data/SoundNames.h"
#include "framework/ui/UIRootTwoD.h"
#include "game/data/ResConfig.h"
#include "game/economy/CurrencyType.h"
#include "game/economy/DataMgr.h"
#include "game/economy/FactoryMgr.h"
#include "game/economy/ShopMgr.h"
#include "game/economy/Wallet.h"
#include "game/windows/SettingWindow.h"
#include "game/world/FxCoinProxy.h"

void MainTopView::InitMsg() {
    if (mCoinBtn) mSubscriptions += mCoinBtn->onClick().Add([this] { OnShop(); });
    if (mDiamondBtn) mSubscriptions += mDiamondBtn->onClick().Add([this] { OnShop(); });
    if (btnSettings) mSubscriptions += btnSettings->onClick().Add([this] { OnSettings(); });
    mSubscriptions += Send::Subscribe(SendType::ShowFlyCoin, {this, &MainTopView::ShowFlyCoin});
    mSubscriptions += Send::Subscribe(SendType::CoinChange, {this, &MainTopView::OnCoinChange});
    mSubscriptions +=
        Send::Subscribe(SendType::DiamondChange, {this, &MainTopView::OnDiamondChange});
    // Made here and not in InitCtrl, because ClearMsg discards the timer and the next InitMsg has
    // to bring it back.
    mCountDown = CountDown(
        kRefreshSeconds, [this] { RefreshFixed(); }, "MainTopView");
}

// The base version is not called, so this override has to clear the subscriptions itself. The
// default CountDown carries no RefreshFixed callback.
void MainTopView::ClearMsg() {
    mSubscriptions.Clear();
    mCountDown = CountDown();
}

// MainWindow::OnPreOpen calls this too, so the bar has current values before the first timer run.
void MainTopView::RefreshFixed() {
    if (txtIncomePerSec)
        txtIncomePerSec->SetText(Util::ShortStr(FactoryMgr::Instance().IncomePerSec(), true) +
                                 "/S");
    RefreshCoin();
    RefreshDiamond();
    RefreshSpeedBuff();
    RefreshProfitBuff();
}

void MainTopView::RefreshCoin() {
    ShowCoin(Wallet::Coins());
}

void MainTopView::RefreshDiamond() {
    ShowDiamond(Wallet::Diamonds());
}

// The wallet reading and the CoinChange payload both pass through here, so the number looks the
// same whichever wrote it last.
void MainTopView::ShowCoin(double coins) {
    if (mCoinTxt) mCoinTxt->SetText(Util::ShortStr(coins, true));
}

void MainTopView::ShowDiamond(double diamonds) {
    if (mDiamondTxt) mDiamondTxt->SetText(Util::ShortStr(diamonds, false));
}

void MainTopView::RefreshSpeedBuff() {
    if (!mSpeedTopBuffView) return;
    DataMgr* data = DataMgr::Instance();
    const bool running = data->BoostOpen();
    mSpeedTopBuffView->gameObject()->SetActive(running);
    // The times are read only while the boost is open; a hidden view keeps its last values.
    if (running) mSpeedTopBuffView->RefreshView(data->GetBoostTime(), data->mRealMaxBoostTime());
}

void MainTopView::RefreshProfitBuff() {
    if (!mProfitTopBuffView) return;
    ShopMgr& shop = ShopMgr::Instance();
    // A multiplier of exactly 1 means no buff: at 2 the view shows, at 1 it hides. The exact
    // comparison relies on the multiplier being set back to 1 and not to a value computed close to
    // it.
    const bool running = shop.mStateProfitMulti.Val() != 1.0f;
    mProfitTopBuffView->gameObject()->SetActive(running);
    if (running) mProfitTopBuffView->RefreshView(shop.QueryProfitMultiTime(), kProfitBuffMaxTime);
}

void MainTopView::OnSettings() {
    Vornex::UI::WindowMgr::Instance().OpenWindow<SettingWindow>();
}

// The payload holds the currency, the start point in the world and the icon count, in that order
// and with exactly these types. A currency other than diamond or cash flies nothing.
void MainTopView::ShowFlyCoin(const MsgPayload& payload) {
    const auto type = MsgArg<CurrencyType>(payload, 0);
    const ResConfig& config = ResConfig::DefaultOrBuiltIn();
    if (type == CurrencyType::Diamond)
        ShowFlyEffect(mDiamondIcon.Get(), config.Sprite_Diamond,
                      MsgArg<engine::Vector3>(payload, 1), MsgArg<int>(payload, 2));
    else if (type == CurrencyType::Cash)
        ShowFlyEffect(mCoinIcon.Get(), config.Sprite_Coin, MsgArg<engine::Vector3>(payload, 1),
                      MsgArg<int>(payload, 2));
}

void MainTopView::ShowFlyEffect(engine::UIImage* icon, const std::string& sprite,
                                const engine::Vector3& worldStart, int count) {
    engine::LogInfo("ShowFlyEffect");
    Vornex::UI::UIRootTwoD* root = Vornex::UI::UIRootTwoD::Instance();
    // Without a target icon or a canvas to draw on, the effect ends before the sound, so nothing
    // is heard either.
    if (!icon || !root || !root->systemCanvas) return;
    // A count of zero or less is silent, and the loop below does not run.
    if (count > 0) SoundMgr::Play(SoundNames::RewardCoins);
    // The start is a point of the world: where the main camera shows it, or the screen's
    // centre without one.
    engine::Vector2 from = engine::Canvas::ScreenToCanvas(
        {engine::Screen::width() / 2.f, engine::Screen::height() / 2.f});
    if (engine::Camera* camera = engine::Camera::main()) {
        const engine::Vector3 screen = camera->WorldToScreenPoint(worldStart);
        // The two calls measure y from opposite edges of the screen, hence the flip: on a screen
        // 1080 high, a y of 200 becomes 880.
        from = engine::Canvas::ScreenToCanvas({screen.x, engine::Screen::height() - screen.y});
    }
    // Read once before the loop, so all icons of one burst share the counter's present position as
    // their target.
    const engine::Vector2 to = icon->GetComponent<engine::RectTransform>()->CanvasRect().center();
    engine::Transform* layer = root->systemCanvas->transform();
    for (int i = 0; i < count; ++i) {
        engine::GameObject* go = ObjectPool::Instance().Get(kFlyFolder, kFlyTemplate, layer);
        if (!go) return;  // the template is missing; the pool has said so
        // A pooled object may already carry the component from an earlier flight; it is then
        // reused, not added twice. SetData and Spawn give it this flight's sprite and path.
        auto* coin = Util::AddMissingComponent<FxCoinProxy>(go);
        coin->SetData(sprite);
        coin->Spawn({from.x, from.y, 0}, {to.x, to.y, 0}, kFlyIconRadius, kFlyIconSize);
    }
}

const engine::ComponentFields& MainTopView::Fields() {
    static const engine::ComponentFields table{
        GS_FIELDS(MainTopView, mDiamondIcon, mDiamondBtn, mDiamondTxt, mCoinIcon, mCoinBtn,
                  mCoinTxt, txtIncomePerSec, mSpeedTopBuffView, mProfitTopBuffView, btnSettings)};
    return table;
}
