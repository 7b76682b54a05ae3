#pragma once
// The cash gift: collect the reward, or watch a rewarded advert for ten times as much. The free
// collect button shows two seconds after the advert button, at every opening.
#include "engine/routine/Routine.h"
#include "game/goals/TipGiftInfo.h"
#include "game/windows/tips/TipInfoWindow.h"

class TipGiftWindow final : public TipInfoWindow<TipGiftWindow> {
    GS_COMPONENT(TipGiftWindow)
public:
    static constexpr float kShowOkDelay = 2.0f;
    static constexpr const char* Title = "RANDOM GIFT";

    TipGiftInfo* tipGiftInfo = nullptr;
    engine::Ref<engine::UIImage> imgRewardIcon;
    engine::Ref<engine::UIImage> imgCountIcon;
    engine::Ref<engine::Text> txtDesc;
    engine::Ref<engine::Text> txtRewardCount;
    double reward = 0;
    float adMul = 10;
    engine::Ref<engine::Button> btnAD;
    engine::Ref<engine::UIImage> imgAD;
    engine::Ref<engine::Text> txtAdMul;
    engine::Ref<engine::Text> txtADReward;
    engine::RoutineHandle coDelay;

    /// Shows the gift with a freshly drawn reward; a tip that is not a gift is refused.
    void OpenWindow(TipInfo* info);

    void InitCtrl() override;
    void InitMsg() override;
    void OnPreOpen() override;
    void Refresh() override;
    void OnOKClick() override { CollectReward(1.0f); }
    void OnCloseClick() override { this->CloseWindow(); }
    void OnADClick();
    void SuccessAD() { CollectReward(adMul); }
    /// Flies coins from the window, pays reward × mul and closes.
    void CollectReward(float mul);

protected:
    void ClearTypedTip() override { tipGiftInfo = nullptr; }

private:
    static engine::Routine DelayShowBtn(engine::Ref<TipGiftWindow> self);
};
