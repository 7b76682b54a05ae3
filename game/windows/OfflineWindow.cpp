/*
 * Offers a multiple of the income earned while the player was away. OpenWindow works out the base
 * reward and fills the labels, and the two buttons lead to Collect with 2 for the advert or 3 for
 * diamonds. The reward field carries the amount from opening to payment, so OpenWindow must run
 * before either button can pay the right sum.
 */
#include "game/windows/OfflineWindow.h"

#include "engine/scene/GameObject.h"
#include "framework/core/Send.h"
#include "framework/core/Util.h"
#include "game/economy/CurrencyType.h"
#include "game/economy/DataMgr.h"
#include "game/economy/FactoryMgr.h"
#include "game/windows/MsgTipWindow.h"
#include "game/windows/RewardedOffer.h"
#include "game/windows/UiWorldPoint.h"

#include <string>

void OfflineWindow::InitCtrl() {
    engine::GameObject* go = gameObject();
    btnClose = Util::GetChildControl<engine::Button>(go, "Root/BG/btnClose");
    txtCount = Util::GetChildControl<engine::Text>(go, "Root/BG/missionsBg/txtCount");
    btnAD = Util::GetChildControl<engine::Button>(go, "Root/BG/btnAD");
    btnDiamond = Util::GetChildControl<engine::Button>(go, "Root/BG/btnDiamond");
    txtCost = Util::GetChildControl<engine::Text>(go, "Root/BG/btnDiamond/txtCount");
    txtADAdds = Util::GetChildControl<engine::Text>(go, "Root/BG/btnAD/Label");
    txtDiamondAdds = Util::GetChildControl<engine::Text>(go, "Root/BG/btnDiamond/Label");
    if (auto* line = Util::GetChildControl<engine::Text>(go, "Root/BG/Sub"))
        line->SetText(kCreditedLine);
}

std::string OfflineWindow::AddsText(double reward, double mul) {
    return "+" + Util::ShortStr(reward * mul, false);
}

void OfflineWindow::OpenWindow(int64_t offlineTime) {
    // At 12 coins a second, 3600 seconds give a reward of 43200; the advert button then shows and
    // pays 86400, the diamond button 129600.
    reward = FactoryMgr::Instance().IncomeBasePerSec() * static_cast<double>(offlineTime);
    // Written as a negation so that a NaN is turned away along with zero and negative rewards.
    if (!(reward > 0)) return;
    // The count is what the balance already holds; the buttons say what they add to it.
    if (txtCount) txtCount->SetText(Util::ShortStr(reward * DataMgr::OFFLINE_CREDIT_SHARE, true));
    if (txtADAdds) txtADAdds->SetText(AddsText(reward, 2));
    if (txtDiamondAdds) txtDiamondAdds->SetText(AddsText(reward, 3));
    if (txtCost) txtCost->SetText(std::to_string(diamondCost));
    Vornex::UI::WindowMgr::Instance().OpenWindow<OfflineWindow>();
}

void OfflineWindow::InitMsg() {
    if (btnClose) mSubscriptions += btnClose->onClick().Add([this] { OnCloseClick(); });
    if (btnAD) mSubscriptions += btnAD->onClick().Add([this] { OnADClick(); });
    if (btnDiamond) mSubscriptions += btnDiamond->onClick().Add([this] { OnDiamondClick(); });
}

void OfflineWindow::OnCloseClick() {
    CloseWindow();
}

void OfflineWindow::OnADClick() {
    ShowRewardADFor(this, "Offline");
}

// ShowRewardADFor calls this by name once the advert was watched, so the name must stay. The
// multiplier has to match the one given to AddsText for the advert label.
void OfflineWindow::SuccessAD() {
    Collect(2);
    CloseWindow();
}

void OfflineWindow::OnDiamondClick() {
    DataMgr* data = DataMgr::Instance();
    if (!data) return;
    // Holding exactly the cost is enough: with 50 diamonds and a cost of 50 the purchase goes
    // through and leaves 0.
    if (data->KeyDiamondProp->Val() < diamondCost) {
        if (MsgTipWindow* tip = MsgTipWindow::Instance()) tip->ShowTip("Not much diamonds");
        return;
    }
    data->AddDiamond(-diamondCost);
    Collect(3);
    CloseWindow();
}

// Called before CloseWindow, so the coins take their starting point from a window that is still
// open.
void OfflineWindow::Collect(double mul) {
    if (DataMgr* data = DataMgr::Instance()) data->AddCoin(reward * mul);
    Send::SendMsg(SendType::ShowFlyCoin, {CurrencyType::Cash, UiWorldPoint(this), FLY_COIN_COUNT});
}
