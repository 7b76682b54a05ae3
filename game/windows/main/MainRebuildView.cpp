/*
 * Shows or hides the rebuild button and keeps its price and red dot current. Set-up, six messages
 * and the timer all end in RefreshOffer, which works everything out anew from the current factory
 * and remembers nothing, so it may run repeatedly and after any of them.
 */
#include "game/windows/main/MainRebuildView.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "framework/core/Send.h"
#include "framework/core/Util.h"
#include "framework/ui/WindowMgr.h"
#include "game/economy/FactoryMgr.h"
#include "game/windows/RebuildWindow.h"

void MainRebuildView::InitCtrl() {
    mCountDown = CountDown(
        kRefreshSeconds, [this] { RefreshOffer(); }, "MainRebuildView");
    RefreshOffer();
}

void MainRebuildView::InitMsg() {
    if (btnRebuild)
        mSubscriptions += btnRebuild->onClick().Add(
            [] { Vornex::UI::WindowMgr::Instance().OpenWindow<RebuildWindow>(); });
    // A floor reaching level 10, the rebuild itself, a world switch and the balance move the
    // offer; the timer catches the rest.
    for (SendType id : {SendType::CoinChange, SendType::FloorUpgrade, SendType::FloorUnlock,
                        SendType::FactoryUpgrade, SendType::FactoryChange, SendType::UnlockAllView})
        mSubscriptions += Send::Subscribe(id, {this, &MainRebuildView::OnRefresh});
    RefreshOffer();
}

void MainRebuildView::RefreshOffer() {
    if (!btnRebuild) return;
    // HasInstance is asked first, so Instance() is not called while there is no manager; cur is
    // then null and the button hides.
    FactoryInfo* cur =
        FactoryMgr::HasInstance() ? FactoryMgr::Instance().CurFactoryInfo() : nullptr;
    const bool offered = cur && RebuildWindow::IsOffered(*cur);
    btnRebuild->gameObject()->SetActive(offered);
    // An offer implies that cur is not null, so the lines below may use it. While the button is
    // hidden, price and dot keep their old values and are rewritten when it shows again.
    if (!offered) return;
    if (txtCost) txtCost->SetText(Util::ShortStr(cur->UpgradeCost(), true));
    if (RedPoint) RedPoint->SetActive(cur->CanUpgradeFactory());
}

const engine::ComponentFields& MainRebuildView::Fields() {
    static const engine::ComponentFields table{
        GS_FIELDS(MainRebuildView, btnRebuild, txtCost, RedPoint)};
    return table;
}
