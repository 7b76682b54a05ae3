/*
 * Owns two tab panels and decides when their rows are redrawn. Opening fills both, so changing
 * tabs only switches which one is visible. While open, a timer refreshes the common rows, a
 * diamond message refreshes the epic rows, and a research message refreshes both.
 */
#include "game/windows/UpgradeWindow.h"

#include "framework/core/Send.h"
#include "framework/core/Util.h"

void UpgradeWindow::InitCtrl() {
    // The interval is kRefreshSeconds, half a second; the timer moves on only when Update ticks
    // it.
    mCountDown = CountDown(
        kRefreshSeconds, [this] { RefreshByFixed(); }, "UpgradeWindow");
    btnClose = Util::GetChildControl<engine::Button>(gameObject(), "Root/BG/btnClose");
    common = InitProxy("Root/BG/Common", "Root/BG/btnCommon", UpgradeType::Common);
    epic = InitProxy("Root/BG/Epic", "Root/BG/btnEpic", UpgradeType::Epic);
}

std::unique_ptr<UpgradePanelProxy> UpgradeWindow::InitProxy(const char* rootPath,
                                                            const char* tabPath, UpgradeType type) {
    engine::GameObject* root = Util::GetChildControl<engine::GameObject>(gameObject(), rootPath);
    auto* tab = Util::GetChildControl<engine::Button>(gameObject(), tabPath);
    return std::make_unique<UpgradePanelProxy>(*this, root, type, tab);
}

void UpgradeWindow::InitMsg() {
    if (btnClose) mSubscriptions += btnClose->onClick().Add([this] { OnCloseClick(); });
    mSubscriptions +=
        Send::Subscribe(SendType::DiamondChange, {this, &UpgradeWindow::OnDiamondChange});
    mSubscriptions +=
        Send::Subscribe(SendType::ResearchRefresh, {this, &UpgradeWindow::OnResearchRefresh});
}

void UpgradeWindow::ClearMsg() {}

void UpgradeWindow::OnPreOpen() {
    // upgradeType is not reset on closing, so the window comes back on the tab last chosen.
    common->Show(upgradeType);
    epic->Show(upgradeType);
    common->SetData();
    epic->SetData();
}

void UpgradeWindow::OnClose() {
    BaseWindow::OnClose();
    // Drops the tab click handlers; SetData adds them again at the next opening.
    common->ClearData();
    epic->ClearData();
}

void UpgradeWindow::Update() {
    // Buttons follow the balance while the window is open, as coins keep coming in.
    if (hasOpen) mCountDown.Tick();
}

void UpgradeWindow::ChangeUpgradeType(UpgradeType type) {
    // Tapping the tab already shown changes nothing.
    if (type == upgradeType) return;
    upgradeType = type;
    common->Show(type);
    epic->Show(type);
}

void UpgradeWindow::RefreshByFixed() {
    // Coins arrive all the time; diamonds only with a message, on which the epic list refreshes.
    common->RefreshList();
}

void UpgradeWindow::OnDiamondChange(const MsgPayload&) {
    epic->RefreshList();
}

void UpgradeWindow::OnResearchRefresh(const MsgPayload&) {
    // The message's content is not read, so both lists are redrawn whichever type was bought.
    common->RefreshList();
    epic->RefreshList();
}
