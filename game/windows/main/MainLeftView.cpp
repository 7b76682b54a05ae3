#include "game/windows/main/MainLeftView.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "framework/core/Send.h"
#include "framework/ui/WindowMgr.h"
#include "game/economy/FactoryMgr.h"
#include "game/economy/UpgradeMgr.h"
#include "game/windows/ShopWindow.h"
#include "game/windows/UpgradeWindow.h"

void MainLeftView::InitCtrl() {
    gameObject()->SetActive(true);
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
    mSubscriptions +=
        Send::Subscribe(SendType::FactoryChange, {this, &MainLeftView::OnResearchRefresh});
    RefreshLabsRedPoint();
    // wired by: tips — Send::RegisterMsg(SendType::ShowTip, ShowTip) with the tip slots.
}

void MainLeftView::ClearMsg() {
    mSubscriptions.Clear();
}

void MainLeftView::RefreshLabsRedPoint() {
    if (LabsRedPoint)
        LabsRedPoint->SetActive(
            UpgradeMgr::Instance().GetCanUpgradeCount(FactoryMgr::Instance().CurFactoryID()) > 0);
}

void MainLeftView::OnShop() {
    Vornex::UI::WindowMgr::Instance().OpenWindow<ShopWindow>();
}

void MainLeftView::OnLabs() {
    Vornex::UI::WindowMgr::Instance().OpenWindow<UpgradeWindow>();
}

void MainLeftView::OnAchievement() {
    // wired by: the achievement window — WindowMgr::Instance().OpenWindow<AchievementWindow>();
}

void MainLeftView::OnMission() {
    // wired by: the mission window — WindowMgr::Instance().OpenWindow<MissionWindow>();
}

void MainLeftView::Deserialize(const nlohmann::json& fields, engine::PrefabContext& context) {
    engine::prefab::ReadRef(fields, "btnShop", btnShop, context);
    engine::prefab::ReadRef(fields, "btnLabs", btnLabs, context);
    engine::prefab::ReadRef(fields, "btnAchievement", btnAchievement, context);
    engine::prefab::ReadRef(fields, "btnMission", btnMission, context);
    engine::prefab::ReadRef(fields, "LabsRedPoint", LabsRedPoint, context);
    engine::prefab::ReadRef(fields, "mAutoCollect", mAutoCollect, context);
    engine::prefab::ReadRef(fields, "mBoost", mBoost, context);
}
