#pragma once
// The rebuild of the current world (its factory level): what the player keeps, what starts
// over, the ×10^30 on every show and price, the price and what is still missing. Confirming
// pays and rebuilds; the scene then builds the world anew around its first floor.
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/core/SendType.h"
#include "framework/ui/BaseWindowWrapper.h"

#include <string>

class FactoryInfo;

class RebuildWindow final : public Vornex::UI::BaseWindowWrapper<RebuildWindow> {
    GS_COMPONENT(RebuildWindow)
public:
    static constexpr float kRefreshInterval = 0.5f;
    static constexpr const char* kKept =
        "Coins, diamonds and coins paid into pads\nResearch, achievements and missions\n"
        "Gate levels and every other world";
    static constexpr const char* kReset =
        "Every floor: locked, level 0, prestige 0\nThe first floor opens again at level 1";
    static constexpr const char* kGain = "Every show pays ×10^30\nEvery floor costs ×10^30";

    engine::Ref<engine::Text> txtTitle;
    engine::Ref<engine::Text> txtLevel;
    engine::Ref<engine::Text> txtKept;
    engine::Ref<engine::Text> txtReset;
    engine::Ref<engine::Text> txtGain;
    engine::Ref<engine::Text> txtCost;
    engine::Ref<engine::Text> txtMissing;
    engine::Ref<engine::Button> btnConfirm;
    /// The grey cover of the confirm button while the rebuild cannot happen.
    engine::Ref<engine::GameObject> imgUnActive;
    engine::Ref<engine::Button> btnClose;

    /// The main display offers the rebuild of this factory: every floor at level 10 and a level
    /// left, whether or not its price is held yet.
    static bool IsOffered(const FactoryInfo& factory);
    /// "★3", or "" at level 0.
    static std::string LevelMark(int level);
    /// What stands between the player and the rebuild, in the player's words; "" when nothing.
    static std::string MissingText(const FactoryInfo& factory);

    void InitCtrl() override;
    void InitMsg() override;
    void OnPreOpen() override { Refresh(); }
    void Update() override;
    void Refresh();
    void OnConfirmClick();

private:
    void OnRefresh(const MsgPayload&) { Refresh(); }
    float mSinceRefresh = 0;
};
