#pragma once
// The right column of the main display: the spin wheel and the advert offers (free cash, boost,
// profit ×2). The profit offer hides while a profit buff runs.
#include "engine/core/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "framework/core/CountDown.h"
#include "framework/core/SendType.h"
#include "game/windows/main/BuffViews.h"

class MainRightView final : public engine::Component {
    GS_COMPONENT(MainRightView)
public:
    static constexpr float kRefreshSeconds = 1.0f;
    /// Seconds of base income the free-cash offer pays, before its research bonus.
    static constexpr double kFreeCashSeconds = 300;
    /// Seconds of the profit buff the profit offer starts.
    static constexpr int kProfitSeconds = 30;
    static constexpr int kFlyCoinCount = 20;

    /// Coins of the free-cash offer: base income × 300 s × (1 + the FreeCash research).
    static double FreeCashReward();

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

    void Deserialize(const nlohmann::json& fields, engine::PrefabContext& context) override;

private:
    void OnBuffChangeProfit(const MsgPayload&) { FixedLogicUpdate(); }
    void OnSpin();
    void OnBoost();
    void OnCoins();
    void OnProfitMulti();

    // Filled by InitMsg, emptied by ClearMsg.
    engine::SubscriptionBag mSubscriptions;
};
