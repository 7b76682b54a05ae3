/*
 * Forwards the window's creation, opening, closing and frames to the flying object, skipping each
 * call when none is bound.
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
    // hasOpen keeps the flying object's logic still while the window is closed.
    if (hasOpen && flyRewardProxy) flyRewardProxy->LogicUpdate();
}

const engine::ComponentFields& FlyWrapperWindow::Fields() {
    static const engine::ComponentFields table{GS_FIELDS(FlyWrapperWindow, flyRewardProxy)};
    return table;
}
