#pragma once
// The left column of the main display: the shop, research, achievement and mission buttons, and
// one slot per pending tip.
#include "engine/scene/ComponentFields.h"
#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "framework/core/SendType.h"
#include "game/windows/main/BuffViews.h"
#include "game/windows/main/MainDisplayPart.h"
#include "game/windows/main/TipBtnView.h"

#include <memory>
#include <string>
#include <vector>

class MainLeftView final : public MainDisplayPart {
    GS_COMPONENT(MainLeftView)
public:
    static constexpr float kRefreshSeconds = 1.0f;

    engine::Ref<engine::Button> btnShop;
    engine::Ref<engine::Button> btnLabs;
    engine::Ref<engine::Button> btnAchievement;
    engine::Ref<engine::Button> btnMission;
    /// On the research button while some research of the current factory can be bought.
    engine::Ref<engine::GameObject> LabsRedPoint;
    /// The template of one tip slot; hidden, copies go under its parent.
    engine::Ref<engine::GameObject> mTipItemPrefab;
    /// The prefab the template was made from: the scene copies templates from their files.
    std::string mTipItemPath = "ui/Prefab/TipItem";
    std::vector<std::unique_ptr<TipBtnView>> mTipViewList;
    engine::Ref<LeftBuffView> mAutoCollect;
    engine::Ref<LeftBuffView> mBoost;

    void InitCtrl() override;
    void InitMsg() override;
    void FixedLogicUpdate() { RefreshLabsRedPoint(); }
    void RefreshLabsRedPoint();
    /// Shows the tip in a free slot.
    void ShowTip(const MsgPayload& payload);
    /// The last free slot, or a new copy of the template when all are showing.
    TipBtnView* GetTipView();

    static const engine::ComponentFields& Fields();

private:
    void OnResearchRefresh(const MsgPayload&) { RefreshLabsRedPoint(); }
    void OnShop();
    void OnLabs();
    void OnAchievement();
    void OnMission();
};
