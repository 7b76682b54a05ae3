#include "game/windows/main/MainBottomView.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "framework/core/Send.h"
#include "framework/core/Util.h"
#include "game/economy/FactoryMgr.h"

void MainBottomView::InitCtrl() {
    mCountDown = CountDown(
        kRefreshSeconds, [this] { RefreshByFixed(); }, "MainBottomView");
}

void MainBottomView::InitMsg() {
    if (btnPre) mSubscriptions += btnPre->onClick().Add([this] { NextFactor(false); });
    if (btnNext) mSubscriptions += btnNext->onClick().Add([this] { NextFactor(true); });
    mSubscriptions +=
        Send::Subscribe(SendType::FactoryChange, {this, &MainBottomView::OnFactorChange});
    mSubscriptions +=
        Send::Subscribe(SendType::UnlockAllView, {this, &MainBottomView::OnUnlockAllView});
}

void MainBottomView::ClearMsg() {
    mSubscriptions.Clear();
}

void MainBottomView::NextFactor(bool isNext) {
    FactoryMgr& factories = FactoryMgr::Instance();
    // The buttons show only when a move is possible; a stale tap between refreshes is dropped.
    if (isNext ? !factories.IsShowNext() : !factories.IsShowPre()) return;
    factories.NextFactor(isNext);
}

void MainBottomView::RefreshWorldBtn() {
    FactoryMgr& factories = FactoryMgr::Instance();
    const bool showNext = factories.IsShowNext();
    if (btnNext) btnNext->gameObject()->SetActive(showNext);
    if (btnPre) btnPre->gameObject()->SetActive(factories.IsShowPre());
    if (NextRedPoint) {
        NextRedPoint->SetActive(false);
        FactoryInfo* cur = factories.CurFactoryInfo();
        FactoryInfo* next = factories.NextFactoryInfo();
        if (showNext && cur && cur->IsCompleted() && next && !next->IsUnlock())
            NextRedPoint->SetActive(true);
    }
    if (txtWorld) {
        FactoryInfo* cur = factories.CurFactoryInfo();
        txtWorld->SetText(cur ? "WORLD " + Util::ShortStr(cur->RefFactoryID()) : std::string());
    }
}

void MainBottomView::Deserialize(const nlohmann::json& fields, engine::PrefabContext& context) {
    engine::prefab::ReadRef(fields, "btnNext", btnNext, context);
    engine::prefab::ReadRef(fields, "btnPre", btnPre, context);
    engine::prefab::ReadRef(fields, "NextRedPoint", NextRedPoint, context);
    engine::prefab::ReadRef(fields, "txtWorld", txtWorld, context);
}
