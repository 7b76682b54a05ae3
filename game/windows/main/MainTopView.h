#pragma once
// The top bar of the main display: coin and diamond counters, the income per second and the
// running speed and profit buffs. Counters follow the balance messages and a 0.2 s timer.
#include "engine/scene/ComponentFields.h"
#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "framework/core/SendType.h"
#include "game/windows/main/BuffViews.h"
#include "game/windows/main/MainDisplayPart.h"

#include <string>

class MainTopView final : public MainDisplayPart {
    GS_COMPONENT(MainTopView)
public:
    static constexpr float kRefreshSeconds = 0.2f;
    static constexpr float kProfitBuffMaxTime = 30.0f;
    /// The flying icons burst out this many interface units before they head for the counter.
    static constexpr const char* kFlyFolder = "Particle";
    static constexpr const char* kFlyTemplate = "FxFly";
    static constexpr float kFlyIconRadius = 0.75f;
    static constexpr float kFlyIconSize = 1.0f;

    engine::Ref<engine::UIImage> mDiamondIcon;
    engine::Ref<engine::Button> mDiamondBtn;
    engine::Ref<engine::Text> mDiamondTxt;
    engine::Ref<engine::UIImage> mCoinIcon;
    engine::Ref<engine::Button> mCoinBtn;
    engine::Ref<engine::Text> mCoinTxt;
    engine::Ref<engine::Text> txtIncomePerSec;
    engine::Ref<TopBuffView> mSpeedTopBuffView;
    engine::Ref<TopBuffView> mProfitTopBuffView;
    engine::Ref<engine::Button> btnSettings;

    void InitMsg() override;
    void ClearMsg() override;
    void RefreshFixed();
    void RefreshSpeedBuff();
    void RefreshProfitBuff();
    void OnShop() {}
    void OnSettings();

    static const engine::ComponentFields& Fields();

private:
    void RefreshCoin();
    void RefreshDiamond();
    void OnCoinChange(const MsgPayload& payload) { ShowCoin(MsgArg<double>(payload, 0)); }
    void OnDiamondChange(const MsgPayload& payload) { ShowDiamond(MsgArg<double>(payload, 0)); }
    void ShowCoin(double coins);
    void ShowDiamond(double diamonds);
    void ShowFlyCoin(const MsgPayload& payload);
    /// Count pooled icons of that sprite fly from the world start to the counter's icon.
    void ShowFlyEffect(engine::UIImage* icon, const std::string& sprite,
                       const engine::Vector3& worldStart, int count);
};
