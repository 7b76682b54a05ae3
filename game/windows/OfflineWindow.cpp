#include "game/windows/OfflineWindow.h"

#include "engine/scene/GameObject.h"
#include "framework/core/Send.h"
#include "framework/core/Util.h"
#include "game/economy/CurrencyType.h"
#include "game/economy/FactoryMgr.h"
#include "game/economy/Wallet.h"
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
}

void OfflineWindow::OpenWindow(int64_t offlineTime) {
    reward = FactoryMgr::Instance().IncomeBasePerSec() * static_cast<double>(offlineTime);
    if (!(reward > 0)) return;
    if (txtCount) txtCount->SetText(Util::ShortStr(reward, false));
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

void OfflineWindow::SuccessAD() {
    Collect(2);
    CloseWindow();
}

void OfflineWindow::OnDiamondClick() {
    if (Wallet::Diamonds() < diamondCost) {
        if (MsgTipWindow* tip = MsgTipWindow::Instance()) tip->ShowTip("Not much diamonds");
        return;
    }
    Wallet::AddDiamond(-diamondCost);
    Collect(3);
    CloseWindow();
}

void OfflineWindow::Collect(double mul) {
    Wallet::AddCoin(reward * mul);
    Send::SendMsg(SendType::ShowFlyCoin, {CurrencyType::Cash, UiWorldPoint(this), FLY_COIN_COUNT});
}
