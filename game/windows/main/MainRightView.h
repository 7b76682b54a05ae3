#pragma once
// The right column of the main display: the spin wheel and the advert offers (free cash, boost,
// profit ×2). The profit offer hides while a profit buff runs.
#include "engine/scene/ComponentFields.h"
#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "framework/core/SendType.h"
#include "game/windows/main/BuffViews.h"
#include "game/windows/main/MainDisplayPart.h"

class MainRightView final : public MainDisplayPart {
    GS_COMPONENT(MainRightView)
public:
    static constexpr float kRefreshSeconds = 1.0f;

    engine::Ref<engine::Button> btnSpin;
    engine::Ref<engine::Button> btnBoost;
    engine::Ref<engine::Button> btnCoins;
    engine::Ref<engine::Button> btnAddRunner;
    engine::Ref<ProfitBtn> btnProfitMulti;
    engine::Ref<LeftBuffView> mBoost;

    void InitCtrl() override;
    void InitMsg() override;
    void FixedLogicUpdate();
    void RefreshSpeedBuff();

    static const engine::ComponentFields& Fields();

private:
    void OnBuffChangeProfit(const MsgPayload&) { FixedLogicUpdate(); }
    void OnSpin();
    void OnBoost();
    void OnCoins();
    void OnProfitMulti();
};
