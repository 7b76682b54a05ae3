#pragma once
// The left column of the main display: the shop, research, achievement and mission buttons.
#include "engine/core/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "framework/core/CountDown.h"
#include "framework/core/SendType.h"
#include "game/windows/main/BuffViews.h"

class MainLeftView final : public engine::Component {
    GS_COMPONENT(MainLeftView)
public:
    static constexpr float kRefreshSeconds = 1.0f;

    engine::Ref<engine::Button> btnShop;
    engine::Ref<engine::Button> btnLabs;
    engine::Ref<engine::Button> btnAchievement;
    engine::Ref<engine::Button> btnMission;
    /// On the research button while some research of the current factory can be bought.
    engine::Ref<engine::GameObject> LabsRedPoint;
    engine::Ref<LeftBuffView> mAutoCollect;
    engine::Ref<LeftBuffView> mBoost;
    CountDown mCountDown;

    void InitCtrl();
    void InitMsg();
    void ClearMsg();
    void FixedLogicUpdate() { RefreshLabsRedPoint(); }
    void RefreshLabsRedPoint();
    void Tick() { mCountDown.Tick(); }

    void Deserialize(const nlohmann::json& fields, engine::PrefabContext& context) override;

private:
    void OnResearchRefresh(const MsgPayload&) { RefreshLabsRedPoint(); }
    void OnShop();
    void OnLabs();
    void OnAchievement();
    void OnMission();

    // Filled by InitMsg, emptied by ClearMsg.
    engine::SubscriptionBag mSubscriptions;
};
