/*
 * Builds one group object over each half of the shop and passes the window's opening steps on to
 * both. InitCtrl has to run before the other hooks, which call through the group pointers without
 * a check.
 */
#include "game/windows/ShopWindow.h"

#include "engine/core/Log.h"
#include "engine/scene/Prefab.h"

void ShopWindow::InitCtrl() {
    // The groups get raw pointers taken from the prefab references, so Deserialize must have
    // filled both by now.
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

void ShopWindow::Deserialize(const nlohmann::json& fields, engine::PrefabContext& context) {
    engine::prefab::ReadRef(fields, "btnClose", btnClose, context);
    engine::prefab::ReadRef(fields, "timeWarpGO", timeWarpGO, context);
    engine::prefab::ReadRef(fields, "boostGO", boostGO, context);
}
