/*
 * Wraps the two group objects in views, has both rebuild their rows before the window opens, and
 * sends the close button's click to CloseWindow.
 */
#include "game/windows/ShopWindow.h"

#include "engine/core/Log.h"
#include "engine/scene/Prefab.h"

// The groups have to exist before OnPreOpen, OnOpen or InitMsg runs, as all three call straight
// into them.
void ShopWindow::InitCtrl() {
    timeWarpGroup = std::make_unique<TimeWarpGroup>(timeWarpGO.Get());
    boostGroup = std::make_unique<BoostGroup>(boostGO.Get());
}

void ShopWindow::OnPreOpen() {
    timeWarpGroup->RefreshList();
    boostGroup->RefreshList();
}

void ShopWindow::OnOpen() {
    timeWarpGroup->SetData();
    boostGroup->SetData();
}

void ShopWindow::InitMsg() {
    timeWarpGroup->ClearData();
    boostGroup->ClearData();
    if (btnClose) mSubscriptions += btnClose->onClick().Add([this] { OnCloseClick(); });
}

void ShopWindow::OnCloseClick() {
    engine::LogInfo("OnCloseClick");
    CloseWindow();
}

const engine::ComponentFields& ShopWindow::Fields() {
    static const engine::ComponentFields table{
        GS_FIELDS(ShopWindow, btnClose, timeWarpGO, boostGO)};
    return table;
}
