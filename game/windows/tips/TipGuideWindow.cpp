/*
 * Shows one guide tip and sends the player on to the feature it describes. OpenWindow stores the
 * tip before it asks the window manager to open, because Refresh, run from OnPreOpen, fills the
 * controls from the stored tip. ButtonText and TargetWindow both choose by the guide's type, so a
 * new type has to be considered in both.
 */
#include "game/windows/tips/TipGuideWindow.h"

#include "engine/scene/GameObject.h"
#include "framework/data/LocalAssetMgr.h"

void TipGuideWindow::OpenWindow(TipInfo* info) {
    tipGuideInfo = TakeTip<TipGuideInfo>(info, "tipGuideInfo", "a guide tip");
    if (!tipGuideInfo) return;
    Vornex::UI::WindowMgr::Instance().OpenWindow<TipGuideWindow>();
}

void TipGuideWindow::InitCtrl() {
    TipInfoWindow::InitCtrl();
    txtDesc = Util::GetChildControl<engine::Text>(gameObject(), "Root/BG/txtDesc");
}

const char* TipGuideWindow::ButtonText(TipGuideType type) {
    switch (type) {
        case TipGuideType::Research:
        case TipGuideType::Shop:
        case TipGuideType::Spin:
            return "GO";
        default:
            return "OK";
    }
}

std::string TipGuideWindow::TargetWindow(TipGuideType type) {
    // Every guide whose button says "GO" goes somewhere; the mission hint's "OK" opens the
    // missions as well.
    switch (type) {
        // Mission has a target but no "GO" label: its button reads "OK" and still opens
        // "MissionWindow".
        case TipGuideType::Mission:
            return "MissionWindow";
        case TipGuideType::Spin:
            return "SpinWindow";
        case TipGuideType::Research:
            return "UpgradeWindow";
        case TipGuideType::Shop:
            return "ShopWindow";
        default:
            return {};
    }
}

void TipGuideWindow::Refresh() {
    if (!tipGuideInfo || !tipGuideInfo->refTipGuide) return;
    const RefTipGuide& row = *tipGuideInfo->refTipGuide;
    if (txtDesc) txtDesc->SetText(row.Desc);
    if (imgIcon) imgIcon->SetSprite(LocalAssetMgr::Instance().Load_UISprite("UI", row.IconStr));
    if (txtBtn) txtBtn->SetText(ButtonText(row.TipGuideType));
}

void TipGuideWindow::OnOKClick() {
    // The target is worked out before CloseWindow, because closing runs OnPreClose, which clears
    // tipGuideInfo and recycles the tip.
    std::string target = tipGuideInfo ? TargetWindow(tipGuideInfo->GuideType()) : std::string();
    // A feature whose window is not in this build is logged by the window manager.
    if (!target.empty()) Vornex::UI::WindowMgr::Instance().OpenWindow(target);
    CloseWindow();
}
