#pragma once
// The offer behind a flying reward and the right column's advert buttons: free cash (five
// minutes of base income), a thirty-second speed boost or a profit ×2 buff, each for watching a
// rewarded advert. Closing it gives the offer up.
#include "engine/scene/ComponentFields.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "framework/ui/BaseWindowWrapper.h"
#include "game/windows/FlyRewardType.h"

class FlyRewardWindow final : public Vornex::UI::BaseWindowWrapper<FlyRewardWindow> {
    GS_COMPONENT(FlyRewardWindow)
public:
    static constexpr float BG_POP_TIME = 0.3f;
    static constexpr double FREE_CASH_SECONDS = 300;
    static constexpr int PROFIT_BUFF_SECONDS = 30;
    static constexpr int FLY_COIN_COUNT = 20;

    engine::Ref<engine::Transform> bg;
    engine::Ref<engine::Button> btnClose;
    engine::Ref<engine::Text> txtTitle;
    engine::Ref<engine::UIImage> imgIcon;
    engine::Ref<engine::Text> txtDesc;
    engine::Ref<engine::Text> txtReward;
    engine::Ref<engine::Button> btnSumit;
    FlyRewardType curRewardType = FlyRewardType::Coin;
    /// The coins of a Coin offer.
    double reward = 0;

    /// Fills the window for the offer and opens it.
    void OpenWindow(FlyRewardType type);
    void OnCloseClick();
    void OnAdClick();
    /// Grants the offer (the advert was watched) and closes the window.
    void SuccessAD();

    void OnPreOpen() override;
    void OnOpen() override;
    void InitMsg() override;
    static const engine::ComponentFields& Fields();

private:
    engine::TweenHandle mPop;
};
