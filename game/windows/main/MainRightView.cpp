/*
 * Wires the spin and reward buttons of the right column and refreshes its profit offer. The timer
 * and the BuffChangeProfit message share FixedLogicUpdate. The boost, coin and profit handlers
 * differ only in the FlyRewardType they pass to OpenFlyReward, while spin opens its window through
 * WindowMgr.
 */
#include "game/windows/main/MainRightView.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "framework/core/Send.h"
#include "framework/ui/WindowMgr.h"
#include "game/windows/FlyRewardWindow.h"
#include "game/windows/SpinWindow.h"

void MainRightView::InitCtrl() {
    mCountDown = CountDown(
        kRefreshSeconds, [this] { FixedLogicUpdate(); }, "MainRightView");
    if (btnSpin) btnSpin->gameObject()->SetActive(true);
    if (btnAddRunner) btnAddRunner->gameObject()->SetActive(false);
    // Run once now, so the views do not wait a second for the timer.
    FixedLogicUpdate();
}

void MainRightView::FixedLogicUpdate() {
    if (btnProfitMulti) btnProfitMulti->RefreshView();
    RefreshSpeedBuff();
}

// Hides the indicator whatever the buff's state; the running boost is shown by
// MainTopView::RefreshSpeedBuff.
void MainRightView::RefreshSpeedBuff() {
    if (mBoost) mBoost->gameObject()->SetActive(false);
}

void MainRightView::InitMsg() {
    if (btnSpin) mSubscriptions += btnSpin->onClick().Add([this] { OnSpin(); });
    if (btnBoost) mSubscriptions += btnBoost->onClick().Add([this] { OnBoost(); });
    if (btnCoins) mSubscriptions += btnCoins->onClick().Add([this] { OnCoins(); });
    if (btnProfitMulti && btnProfitMulti->btnMain)
        mSubscriptions += btnProfitMulti->btnMain->onClick().Add([this] { OnProfitMulti(); });
    // Without this message the profit offer would follow a buff change only at the next timer run.
    mSubscriptions +=
        Send::Subscribe(SendType::BuffChangeProfit, {this, &MainRightView::OnBuffChangeProfit});
}

void MainRightView::OnSpin() {
    Vornex::UI::WindowMgr::Instance().OpenWindow<SpinWindow>();
}

namespace {
// Calls the window's own OpenWindow because it takes the offer type. When there is no instance,
// the tap does nothing.
void OpenFlyReward(FlyRewardType type) {
    if (FlyRewardWindow* window = FlyRewardWindow::Instance()) window->OpenWindow(type);
}
}  // namespace

void MainRightView::OnBoost() {
    OpenFlyReward(FlyRewardType::Boost);
}

void MainRightView::OnCoins() {
    OpenFlyReward(FlyRewardType::Coin);
}

void MainRightView::OnProfitMulti() {
    OpenFlyReward(FlyRewardType::Profit);
}

const engine::ComponentFields& MainRightView::Fields() {
    static const engine::ComponentFields table{GS_FIELDS(MainRightView, btnSpin, btnBoost, btnCoins,
                                                         btnAddRunner, btnProfitMulti, mBoost)};
    return table;
}
