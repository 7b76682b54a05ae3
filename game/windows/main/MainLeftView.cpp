/*
 * Opens the shop, research, achievement and mission windows from their buttons, keeps the red dot
 * in step with the research the current factory can buy, and puts incoming tips into slots. The
 * timer and two messages lead to the same RefreshLabsRedPoint, so the dot is worked out one way
 * whatever triggers it. A tip arrives as a ShowTip message and goes to a free slot or to a new
 * copy, which then stays in mTipViewList for reuse.
 */
#include "game/windows/main/MainLeftView.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "framework/core/Send.h"
#include "framework/core/Util.h"
#include "framework/ui/WindowMgr.h"
#include "game/economy/FactoryMgr.h"
#include "game/economy/UpgradeMgr.h"
#include "game/goals/TipInfo.h"
#include "game/windows/ShopWindow.h"
#include "game/windows/UpgradeWindow.h"
#include "game/windows/goals/AchievementWindow.h"
#include "game/windows/goals/MissionWindow.h"

void MainLeftView::InitCtrl() {
    gameObject()->SetActive(true);
    // Hidden because it is not a slot itself: GetTipView takes only the parent for new copies from
    // it.
    if (mTipItemPrefab) mTipItemPrefab->SetActive(false);
    mCountDown = CountDown(
        kRefreshSeconds, [this] { FixedLogicUpdate(); }, "MainLeftView");
    // Both indicators stay hidden: the top bar shows the running buffs.
    if (mBoost) mBoost->gameObject()->SetActive(false);
    if (mAutoCollect) mAutoCollect->gameObject()->SetActive(false);
}

void MainLeftView::InitMsg() {
    if (btnShop) mSubscriptions += btnShop->onClick().Add([this] { OnShop(); });
    if (btnLabs) mSubscriptions += btnLabs->onClick().Add([this] { OnLabs(); });
    if (btnAchievement)
        mSubscriptions += btnAchievement->onClick().Add([this] { OnAchievement(); });
    if (btnMission) mSubscriptions += btnMission->onClick().Add([this] { OnMission(); });
    mSubscriptions +=
        Send::Subscribe(SendType::ResearchRefresh, {this, &MainLeftView::OnResearchRefresh});
    // The dot counts for the current factory only, so a switch of factory can change it without
    // any research being bought.
    mSubscriptions +=
        Send::Subscribe(SendType::FactoryChange, {this, &MainLeftView::OnResearchRefresh});
    mSubscriptions += Send::Subscribe(SendType::ShowTip, {this, &MainLeftView::ShowTip});
    // Sets the dot at once, as a change made before the subscriptions above was not heard here.
    RefreshLabsRedPoint();
}

void MainLeftView::RefreshLabsRedPoint() {
    if (LabsRedPoint)
        LabsRedPoint->SetActive(
            UpgradeMgr::Instance().GetCanUpgradeCount(FactoryMgr::Instance().CurFactoryID()) > 0);
}

void MainLeftView::ShowTip(const MsgPayload& payload) {
    TipInfo* tip = MsgArg<TipInfo*>(payload, 0);
    if (!tip) return;
    if (TipBtnView* view = GetTipView()) view->Show(tip);
}

// Searches from the newest slot back: with three slots and only the first and third free, it
// returns the third. The list grows only when every slot is showing.
TipBtnView* MainLeftView::GetTipView() {
    for (auto it = mTipViewList.rbegin(); it != mTipViewList.rend(); ++it)
        if (!(*it)->isShow) return it->get();
    if (!mTipItemPrefab) {
        engine::LogError("MainLeftView: no tip slot template");
        return nullptr;
    }
    engine::GameObject* copy = Util::AddUIObj(mTipItemPrefab->transform()->parent(), mTipItemPath);
    if (!copy) return nullptr;
    // The list owns the views. Holding them by unique_ptr keeps pointers returned earlier valid
    // when the vector reallocates.
    mTipViewList.push_back(std::make_unique<TipBtnView>(copy));
    return mTipViewList.back().get();
}

void MainLeftView::OnShop() {
    Vornex::UI::WindowMgr::Instance().OpenWindow<ShopWindow>();
}

void MainLeftView::OnLabs() {
    Vornex::UI::WindowMgr::Instance().OpenWindow<UpgradeWindow>();
}

void MainLeftView::OnAchievement() {
    Vornex::UI::WindowMgr::Instance().OpenWindow<AchievementWindow>();
}

void MainLeftView::OnMission() {
    Vornex::UI::WindowMgr::Instance().OpenWindow<MissionWindow>();
}

const engine::ComponentFields& MainLeftView::Fields() {
    static const engine::ComponentFields table{
        GS_FIELDS(MainLeftView, btnShop, btnLabs, btnAchievement, btnMission, LabsRedPoint,
                  mTipItemPrefab, mTipItemPath, mAutoCollect, mBoost)};
    return table;
}
