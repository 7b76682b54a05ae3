/*
 * Offers rewards in exchange for adverts and keeps the profit button up to date. A tap calls
 * ShowRewardAD with a callback, and the reward is granted inside that callback rather than at the
 * tap. Free cash also sends ShowFlyCoin, which MainTopView turns into flying icons, while the
 * other two offers start a boost or a profit buff. InitCtrl builds the one-second timer that calls
 * FixedLogicUpdate, and a BuffChangeProfit message triggers the same refresh at once.
 */
#include "game/windows/main/MainRightView.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/Send.h"
#include "game/data/TableEnums.h"
#include "game/economy/CurrencyType.h"
#include "game/economy/DataMgr.h"
#include "game/economy/FactoryMgr.h"
#include "game/economy/ShopMgr.h"
#include "game/economy/UpgradeMgr.h"
#include "game/world/CameraMgr.h"
#include "game/world/RewardAd.h"

void MainRightView::InitCtrl() {
    mCountDown = CountDown(
        kRefreshSeconds, [this] { FixedLogicUpdate(); }, "MainRightView");
    if (btnSpin) btnSpin->gameObject()->SetActive(true);
    if (btnAddRunner) btnAddRunner->gameObject()->SetActive(false);
    // Draws the first state now, instead of leaving the prefab's look in place until the timer
    // first fires.
    FixedLogicUpdate();
}

void MainRightView::FixedLogicUpdate() {
    if (btnProfitMulti) btnProfitMulti->RefreshView();
    RefreshSpeedBuff();
}

// The boost indicator is hidden again on each refresh, whatever the boost is doing.
void MainRightView::RefreshSpeedBuff() {
    if (mBoost) mBoost->gameObject()->SetActive(false);
}

void MainRightView::InitMsg() {
    if (btnSpin) mSubscriptions += btnSpin->onClick().Add([this] { OnSpin(); });
    if (btnBoost) mSubscriptions += btnBoost->onClick().Add([this] { OnBoost(); });
    if (btnCoins) mSubscriptions += btnCoins->onClick().Add([this] { OnCoins(); });
    // The profit offer is a view of its own, so both it and its inner button have to exist before
    // a handler can be attached.
    if (btnProfitMulti && btnProfitMulti->btnMain)
        mSubscriptions += btnProfitMulti->btnMain->onClick().Add([this] { OnProfitMulti(); });
    mSubscriptions +=
        Send::Subscribe(SendType::BuffChangeProfit, {this, &MainRightView::OnBuffChangeProfit});
}

void MainRightView::ClearMsg() {
    mSubscriptions.Clear();
}

void MainRightView::OnSpin() {
    // wired by: the spin wheel — WindowMgr::Instance().OpenWindow<SpinWindow>();
}

// The three offers pay right after their advert. The flying-reward window, which shows an offer
// before its advert, takes them over once it exists:
// wired by: flying rewards — FlyRewardWindow::OpenWindow(FlyRewardType::Boost / Coin / Profit);

namespace {

// Where the free cash's flying coins start: under the button, in the world.
engine::Vector3 WorldPosOfButton(const engine::Button* button) {
    auto* camera = Vornex::Mgrs::CameraMgr::Instance();
    auto* rect = button ? button->GetComponent<engine::RectTransform>() : nullptr;
    // Without a camera or a button the coins start from the world origin, so a missing widget
    // costs the effect's position and not the reward.
    if (!camera || !rect) return engine::Vector3(0);
    // The button lives in canvas units, so its centre goes through screen coordinates before the
    // camera can place it in the world.
    const engine::Vector2 screen = engine::Canvas::CanvasToScreen(rect->CanvasRect().center());
    return camera->ScreenToWorldPoint(screen.x, screen.y);
}

}  // namespace

double MainRightView::FreeCashReward() {
    FactoryMgr& factories = FactoryMgr::Instance();
    const float research =
        UpgradeMgr::Instance().GetProfit(ProfitType::FreeCash, factories.CurFactoryID());
    return factories.IncomeBasePerSec() * kFreeCashSeconds * (1 + research);
}

void MainRightView::OnBoost() {
    ShowRewardAD("fly",
                 [] {
                     if (DataMgr* data = DataMgr::Instance()) data->OpenBoost();
                 },
                 {});
}

void MainRightView::OnCoins() {
    // The callback may run after this view is gone, so it holds a Ref and tests it before reading
    // btnCoins. The payment itself does not need the view.
    engine::Ref<MainRightView> self(this);
    ShowRewardAD(
        "fly",
        [self] {
            DataMgr* data = DataMgr::Instance();
            if (!data) return;
            const engine::Vector3 from = WorldPosOfButton(self ? self->btnCoins.Get() : nullptr);
            // The payload order is fixed by MainTopView::ShowFlyCoin: currency, world start, icon
            // count. The icons are decoration, and their count of 20 has no bearing on the sum.
            Send::SendMsg(SendType::ShowFlyCoin, {CurrencyType::Cash, from, kFlyCoinCount});
            // The reward is worked out when the callback runs, so it follows the income and
            // factory of that moment, not those at the tap.
            data->AddCoin(FreeCashReward());
        },
        {});
}

void MainRightView::OnProfitMulti() {
    ShowRewardAD("fly", [] { ShopMgr::Instance().OpenDefaultBuff(kProfitSeconds); }, {});
}

void MainRightView::Deserialize(const nlohmann::json& fields, engine::PrefabContext& context) {
    engine::prefab::ReadRef(fields, "btnSpin", btnSpin, context);
    engine::prefab::ReadRef(fields, "btnBoost", btnBoost, context);
    engine::prefab::ReadRef(fields, "btnCoins", btnCoins, context);
    engine::prefab::ReadRef(fields, "btnAddRunner", btnAddRunner, context);
    engine::prefab::ReadRef(fields, "btnProfitMulti", btnProfitMulti, context);
    engine::prefab::ReadRef(fields, "mBoost", mBoost, context);
}
