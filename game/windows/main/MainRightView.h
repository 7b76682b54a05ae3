#pragma once
// The right column of the main display: the spin wheel and the advert offers (free cash, boost,
// profit ×2). The profit offer hides while a profit buff runs.
#include "engine/core/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentFields.h"
#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "framework/core/CountDown.h"
#include "framework/core/SendType.h"
#include "game/windows/main/BuffViews.h"

class MainRightView final : public engine::Component {
    GS_COMPONENT(MainRightView)
public:
    static constexpr float kRefreshSeconds = 1.0f;

    engine::Ref<engine::Button> btnSpin;
    engine::Ref<engine::Button> btnBoost;
    engine::Ref<engine::Button> btnCoins;
    engine::Ref<engine::Button> btnAddRunner;
    engine::Ref<ProfitBtn> btnProfitMulti;
    engine::Ref<LeftBuffView> mBoost;
    CountDown mCountDown;

    void InitCtrl();
    void InitMsg();
    void ClearMsg();
    void FixedLogicUpdate();
    void RefreshSpeedBuff();
    void Tick() { mCountDown.Tick(); }

    static const engine::ComponentFields& Fields();

private:
    void OnBuffChangeProfit(const MsgPayload&) { FixedLogicUpdate(); }
    void OnSpin();
    void OnBoost();
    void OnCoins();
    void OnProfitMulti();

    // Filled by InitMsg, emptied by ClearMsg.
    engine::SubscriptionBag mSubscriptions;
};
