#include "game/windows/tips/TipNewsWindow.h"

#include "engine/core/Contract.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

void TipNewsWindow::OpenWindow(TipInfo* info) {
    tipInfo = info;
    tipNewsInfo = dynamic_cast<TipNewsInfo*>(info);
    if (!tipNewsInfo) {
        tipInfo = nullptr;
        engine::LogError("tipNewsInfo cant be null");
        GS_CONTRACT(false, "TipNewsWindow::OpenWindow without a news tip");
        return;
    }
    Vornex::UI::WindowMgr::Instance().OpenWindow<TipNewsWindow>();
}

void TipNewsWindow::InitCtrl() {
    TipInfoWindow::InitCtrl();
    txtNewsTitle = Util::GetChildControl<engine::Text>(gameObject(), "Root/BG/txtTitle");
    txtNewsDesc = Util::GetChildControl<engine::Text>(gameObject(), "Root/BG/txtDesc");
}

void TipNewsWindow::Refresh() {
    if (!tipNewsInfo || !tipNewsInfo->refTipNews) return;
    if (txtNewsTitle) txtNewsTitle->SetText(tipNewsInfo->refTipNews->Title);
    if (txtNewsDesc) txtNewsDesc->SetText(tipNewsInfo->refTipNews->Desc);
}
