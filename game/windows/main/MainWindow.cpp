#include "game/windows/main/MainWindow.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "game/windows/SettingWindow.h"
#include "game/windows/UiWorldPoint.h"

engine::Vector3 MainWindow::WorldPosOfCoin() const {
    if (!_mMainTopView || !_mMainTopView->mCoinIcon) return engine::Vector3(0);
    return UiWorldPoint(_mMainTopView->mCoinIcon.Get());
}

void MainWindow::InitCtrl() {
    // The display is made once at start-up, before the first sound could play.
    SettingWindow::ApplyStoredSettings();
    if (_mMainBottomView) _mMainBottomView->InitCtrl();
    if (mMainRightView) mMainRightView->InitCtrl();
    if (mLeftView) mLeftView->InitCtrl();
}

void MainWindow::InitMsg() {
    if (_mMainTopView) _mMainTopView->InitMsg();
    if (_mMainBottomView) _mMainBottomView->InitMsg();
    if (mainEggBottomView) mainEggBottomView->InitMsg();
    if (mMainRightView) mMainRightView->InitMsg();
    if (mLeftView) mLeftView->InitMsg();
}

void MainWindow::ClearMsg() {
    if (_mMainTopView) _mMainTopView->ClearMsg();
    if (_mMainBottomView) _mMainBottomView->ClearMsg();
    if (mainEggBottomView) mainEggBottomView->ClearMsg();
    if (mMainRightView) mMainRightView->ClearMsg();
    if (mLeftView) mLeftView->ClearMsg();
}

void MainWindow::OnPreOpen() {
    if (_mMainTopView) _mMainTopView->RefreshFixed();
    if (_mMainBottomView) _mMainBottomView->RefreshWorldBtn();
    if (mainEggBottomView) mainEggBottomView->RefreshWorldBtn();
    if (mMainRightView) mMainRightView->FixedLogicUpdate();
}

void MainWindow::Update() {
    if (!hasOpen) return;
    if (mLeftView) mLeftView->Tick();
    if (_mMainBottomView) _mMainBottomView->Tick();
    if (_mMainTopView) _mMainTopView->Tick();
    if (mMainRightView) mMainRightView->Tick();
}

const engine::ComponentFields& MainWindow::Fields() {
    static const engine::ComponentFields table{GS_FIELDS(
        MainWindow, _mMainTopView, _mMainBottomView, mainEggBottomView, mLeftView, mMainRightView)};
    return table;
}
