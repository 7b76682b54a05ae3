/*
 * Passes the window's life cycle on to the views of the main display. InitCtrl, InitMsg and
 * ClearMsg walk Parts(), where an absent view is null and skipped. OnPreOpen and Update address
 * the views by name, because the refresh methods differ and not every view is ticked. The window
 * also serves HudAnchors as its coin counter.
 */
#include "game/windows/main/MainWindow.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "game/windows/SettingWindow.h"
#include "game/windows/UiWorldPoint.h"

// Without a top bar or coin icon the result is the zero vector, which callers cannot tell from a
// real point at the origin.
engine::Vector3 MainWindow::WorldPosOfCoin() const {
    if (!_mMainTopView || !_mMainTopView->mCoinIcon) return engine::Vector3(0);
    return UiWorldPoint(_mMainTopView->mCoinIcon.Get());
}

void MainWindow::InitCtrl() {
    // The display is made once at start-up, before the first sound could play.
    SettingWindow::ApplyStoredSettings();
    HudAnchors::SetCoinCounter(*this);
    for (MainDisplayPart* part : Parts())
        if (part) part->InitCtrl();
}

void MainWindow::InitMsg() {
    for (MainDisplayPart* part : Parts())
        if (part) part->InitMsg();
}

void MainWindow::ClearMsg() {
    for (MainDisplayPart* part : Parts())
        if (part) part->ClearMsg();
}

// A new view has to be added here, with the array size raised, and also to Update if it runs a
// timer.
std::array<MainDisplayPart*, 6> MainWindow::Parts() const {
    return {_mMainTopView.Get(),  _mMainBottomView.Get(), mainEggBottomView.Get(),
            mMainRightView.Get(), mLeftView.Get(),        mRebuildView.Get()};
}

// Brings the views up to date before the display is seen. The left view is not among them; its
// InitMsg sets the red dot.
void MainWindow::OnPreOpen() {
    if (_mMainTopView) _mMainTopView->RefreshFixed();
    if (_mMainBottomView) _mMainBottomView->RefreshWorldBtn();
    if (mainEggBottomView) mainEggBottomView->RefreshWorldBtn();
    if (mMainRightView) mMainRightView->FixedLogicUpdate();
    if (mRebuildView) mRebuildView->RefreshOffer();
}

void MainWindow::Update() {
    // Closed, the window ticks no view, so their timers stand still.
    if (!hasOpen) return;
    if (mLeftView) mLeftView->Tick();
    if (_mMainBottomView) _mMainBottomView->Tick();
    if (_mMainTopView) _mMainTopView->Tick();
    if (mMainRightView) mMainRightView->Tick();
    if (mRebuildView) mRebuildView->Tick();
}

const engine::ComponentFields& MainWindow::Fields() {
    static const engine::ComponentFields table{GS_FIELDS(MainWindow, _mMainTopView,
                                                         _mMainBottomView, mainEggBottomView,
                                                         mLeftView, mMainRightView, mRebuildView)};
    return table;
}
