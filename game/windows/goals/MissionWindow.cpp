/*
 * Shows the mission slots as rows and holds the list still while a collected row slides.
 * RefreshList pairs slot i with row i, making rows as needed. OnMissionComplete raises inAnim and
 * asks the rows to slide; CheckAnim lowers it and refreshes the list.
 */
#include "game/windows/goals/MissionWindow.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "framework/core/Send.h"
#include "framework/core/Util.h"
#include "game/goals/MissionMgr.h"

void MissionWindow::InitCtrl() {
    btnClose = Util::GetChildControl<engine::Button>(gameObject(), "Root/BG/btnClose");
    rowTemplate =
        Util::GetChildControl<engine::GameObject>(gameObject(), "Root/BG/missions/mission");
    // The template is not used as a row itself; RefreshList needs it for the parent under which
    // the new rows go.
    if (rowTemplate) rowTemplate->SetActive(false);
}

void MissionWindow::InitMsg() {
    if (btnClose) mSubscriptions += btnClose->onClick().Add([this] { OnCloseClick(); });
    mSubscriptions +=
        Send::Subscribe(SendType::MissionValueChange, {this, &MissionWindow::OnMissionValueChange});
    mSubscriptions +=
        Send::Subscribe(SendType::MissionComplete, {this, &MissionWindow::OnMissionComplete});
}

void MissionWindow::RefreshList() {
    // Value changes that arrive during a slide are dropped here. Nothing is lost, as CheckAnim
    // refreshes from the current slots afterwards.
    if (inAnim) return;
    auto& slots = MissionMgr::Instance().mCurMissionList;
    for (size_t i = 0; i < slots.size(); ++i) {
        // Rows are added in slot order, so the new one lands at index i. With three slots, the
        // first call makes three rows and later calls reuse them.
        if (i >= viewList.size()) {
            if (!rowTemplate) {
                engine::LogError("MissionWindow: no row template");
                return;
            }
            engine::GameObject* row = Util::AddUIObj(rowTemplate->transform()->parent(), rowPrefab);
            if (!row) return;
            viewList.push_back(std::make_unique<MissionView>(this, row));
        }
        viewList[i]->SetData(slots[i].get());
    }
    // Rows beyond the last slot are cleared but stay in the list for later use.
    for (size_t i = slots.size(); i < viewList.size(); ++i) viewList[i]->ClearData();
}

void MissionWindow::OnMissionComplete(const MsgPayload& payload) {
    const int index = MsgArg<int>(payload, 0);
    // Set before the rows are asked, so that a refresh during the slide cannot overwrite the row
    // that is leaving.
    inAnim = true;
    bool sliding = false;
    // CheckComplete stands left of the || so that it runs for every row, even after one has
    // reported a slide.
    for (auto& view : viewList) sliding = view->CheckComplete(index) || sliding;
    // No row showed the slot: nothing will end a slide, so the list must not wait for one.
    if (!sliding) CheckAnim();
}

void MissionWindow::OnCloseClick() {
    if (inAnim) return;
    CloseWindow();
}

void MissionWindow::CheckAnim() {
    // Must be lowered first, or RefreshList would return at once.
    inAnim = false;
    RefreshList();
}

const engine::ComponentFields& MissionWindow::Fields() {
    static const engine::ComponentFields table{GS_FIELDS(MissionWindow, rowPrefab)};
    return table;
}
