/*
 * Forwards the window's hooks to the flying object, and skips it when the prefab sets no
 * reference.
 */
#include "game/windows/FlyWrapperWindow.h"

#include "engine/scene/Prefab.h"

void FlyWrapperWindow::InitCtrl() {
    if (flyRewardProxy) flyRewardProxy->InitCtrl();
}

void FlyWrapperWindow::OnOpen() {
    if (flyRewardProxy) flyRewardProxy->OnOpen();
}

void FlyWrapperWindow::OnClose() {
    if (flyRewardProxy) flyRewardProxy->OnClose();
    BaseWindow::OnClose();
}

void FlyWrapperWindow::Update() {
    // The object's age is checked only while the layer is open, so its exit cannot start on a
    // closed one.
    if (hasOpen && flyRewardProxy) flyRewardProxy->LogicUpdate();
}

void FlyWrapperWindow::Deserialize(const nlohmann::json& fields, engine::PrefabContext& context) {
    engine::prefab::ReadRef(fields, "flyRewardProxy", flyRewardProxy, context);
}
