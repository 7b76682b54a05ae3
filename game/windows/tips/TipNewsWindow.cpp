/*
 * Takes a news tip, opens the window for it and copies its headline and text into the two labels
 * when the window is about to open.
 */
#include "game/windows/tips/TipNewsWindow.h"

#include "engine/scene/GameObject.h"

void TipNewsWindow::OpenWindow(TipInfo* info) {
    tipNewsInfo = TakeTip<TipNewsInfo>(info, "tipNewsInfo", "a news tip");
    if (!tipNewsInfo) return;
    Vornex::UI::WindowMgr::Instance().OpenWindow<TipNewsWindow>();
}

void TipNewsWindow::InitCtrl() {
    TipInfoWindow::InitCtrl();
    // This is a separate label from the base's txtTitle, which is bound to "Root/BG/title".
    txtNewsTitle = Util::GetChildControl<engine::Text>(gameObject(), "Root/BG/txtTitle");
    txtNewsDesc = Util::GetChildControl<engine::Text>(gameObject(), "Root/BG/txtDesc");
}

void TipNewsWindow::Refresh() {
    if (!tipNewsInfo || !tipNewsInfo->refTipNews) return;
    if (txtNewsTitle) txtNewsTitle->SetText(tipNewsInfo->refTipNews->Title);
    if (txtNewsDesc) txtNewsDesc->SetText(tipNewsInfo->refTipNews->Desc);
}
