#include "game/windows/main/MainTopView.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/Send.h"
#include "framework/core/Util.h"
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

void MainTopView::InitMsg() {
    if (mCoinBtn) mSubscriptions += mCoinBtn->onClick().Add([this] { OnShop(); });
    if (mDiamondBtn) mSubscriptions += mDiamondBtn->onClick().Add([this] { OnShop(); });
    if (btnSettings) mSubscriptions += btnSettings->onClick().Add([this] { OnSettings(); });
    mSubscriptions += Send::Subscribe(SendType::ShowFlyCoin, {this, &MainTopView::ShowFlyCoin});
    mSubscriptions += Send::Subscribe(SendType::CoinChange, {this, &MainTopView::OnCoinChange});
    mSubscriptions +=
        Send::Subscribe(SendType::DiamondChange, {this, &MainTopView::OnDiamondChange});
    mCountDown = CountDown(
        kRefreshSeconds, [this] { RefreshFixed(); }, "MainTopView");
}

void MainTopView::ClearMsg() {
    mSubscriptions.Clear();
    mCountDown = CountDown();
}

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
    if (mCoinTxt) mCoinTxt->SetText(Util::ShortStr(Wallet::Coins(), true));
}

void MainTopView::RefreshDiamond() {
    if (mDiamondTxt) mDiamondTxt->SetText(Util::ShortStr(Wallet::Diamonds(), false));
}

void MainTopView::RefreshSpeedBuff() {
    if (!mSpeedTopBuffView) return;
    DataMgr* data = DataMgr::Instance();
    const bool running = data && data->BoostOpen();
    mSpeedTopBuffView->gameObject()->SetActive(running);
    if (running) mSpeedTopBuffView->RefreshView(data->GetBoostTime(), data->mRealMaxBoostTime());
}

void MainTopView::RefreshProfitBuff() {
    if (!mProfitTopBuffView) return;
    ShopMgr& shop = ShopMgr::Instance();
    const bool running = shop.mStateProfitMulti.Val() != 1.0f;
    mProfitTopBuffView->gameObject()->SetActive(running);
    if (running) mProfitTopBuffView->RefreshView(shop.QueryProfitMultiTime(), kProfitBuffMaxTime);
}

void MainTopView::OnSettings() {
    Vornex::UI::WindowMgr::Instance().OpenWindow<SettingWindow>();
}

void MainTopView::ShowFlyCoin(const MsgPayload& payload) {
    const auto type = MsgArg<CurrencyType>(payload, 0);
    if (type == CurrencyType::Diamond)
        ShowFlyEffect(mDiamondIcon.Get(), MsgArg<engine::Vector3>(payload, 1),
                      MsgArg<int>(payload, 2));
    else if (type == CurrencyType::Cash)
        ShowFlyEffect(mCoinIcon.Get(), MsgArg<engine::Vector3>(payload, 1),
                      MsgArg<int>(payload, 2));
}

void MainTopView::ShowFlyEffect(engine::UIImage* icon, const engine::Vector3& worldStart,
                                int count) {
    engine::LogInfo("ShowFlyEffect");
    // wired by: flying icons — the pooled "Particle"/"FxFly" effect with FxCoinProxy::Spawn
    // (radius 0.75, size 1) replaces these plain copies of the counter's icon.
    Vornex::UI::UIRootTwoD* root = Vornex::UI::UIRootTwoD::Instance();
    if (!icon || !root || !root->systemCanvas) return;
    if (count > 0) SoundMgr::Play(SoundNames::RewardCoins);
    engine::Vector2 from = engine::Canvas::ScreenToCanvas(
        {engine::Screen::width() / 2.f, engine::Screen::height() / 2.f});
    if (engine::Camera* camera = engine::Camera::main()) {
        const engine::Vector3 screen = camera->WorldToScreenPoint(worldStart);
        from = engine::Canvas::ScreenToCanvas({screen.x, engine::Screen::height() - screen.y});
    }
    const engine::Vector2 to = icon->GetComponent<engine::RectTransform>()->CanvasRect().center();
    const float flyTime = ResConfig::Default()->FlyCoinTime;
    for (int i = 0; i < count; ++i) {
        engine::GameObject* go =
            engine::GameObject::Create("FxFly", root->systemCanvas->transform());
        auto* rect = go->AddComponent<engine::RectTransform>();
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({0, 0});
        rect->SetSizeDelta({kFlyIconSize, kFlyIconSize});
        rect->SetAnchoredPosition(from);
        auto* image = go->AddComponent<engine::UIImage>();
        image->SetColor(icon->color());
        image->SetRaycastTarget(false);
        engine::Ref<engine::GameObject> self(go);
        engine::Tweens::LocalMove(go->transform(), {to.x, to.y, 0}, flyTime)
            .SetEase(engine::Ease::InQuad)
            .SetDelay(i * kFlyIconStagger)
            .OnComplete([self] {
                if (self) engine::Destroy(self.Get());
            });
    }
}

void MainTopView::Deserialize(const nlohmann::json& fields, engine::PrefabContext& context) {
    engine::prefab::ReadRef(fields, "mDiamondIcon", mDiamondIcon, context);
    engine::prefab::ReadRef(fields, "mDiamondBtn", mDiamondBtn, context);
    engine::prefab::ReadRef(fields, "mDiamondTxt", mDiamondTxt, context);
    engine::prefab::ReadRef(fields, "mCoinIcon", mCoinIcon, context);
    engine::prefab::ReadRef(fields, "mCoinBtn", mCoinBtn, context);
    engine::prefab::ReadRef(fields, "mCoinTxt", mCoinTxt, context);
    engine::prefab::ReadRef(fields, "txtIncomePerSec", txtIncomePerSec, context);
    engine::prefab::ReadRef(fields, "mSpeedTopBuffView", mSpeedTopBuffView, context);
    engine::prefab::ReadRef(fields, "mProfitTopBuffView", mProfitTopBuffView, context);
    engine::prefab::ReadRef(fields, "btnSettings", btnSettings, context);
}
