#pragma once
// The treasure chest: sell it for coins. Not a tip window of the common kind: its one button
// sells, and closing it by any way hands the chest back to the gift source.
#include "engine/scene/ComponentFields.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "framework/ui/BaseWindowWrapper.h"
#include "game/goals/TipGiftInfo.h"

class TipGoldItemWindow final : public Vornex::UI::BaseWindowWrapper<TipGoldItemWindow> {
    GS_COMPONENT(TipGoldItemWindow)
public:
    static constexpr const char* Title = "TREASURE CHEST!";
    static constexpr const char* Desc =
        "Great, we got a treasure chest. You can get a lot of money by selling it!";

    engine::Ref<engine::Button> btnSell;
    engine::Ref<engine::Text> txtTitle;
    engine::Ref<engine::Text> txtDesc;
    /// Wired in the template.
    engine::Ref<engine::Text> txtCount;
    engine::Ref<engine::UIImage> imgIcon;
    TipGiftInfo* tipGiftInfo = nullptr;
    double reward = 0;

    /// Shows the chest with a freshly drawn price; a tip that is not a gift is refused.
    void OpenWindow(TipInfo* info);

    void InitCtrl() override;
    void InitMsg() override;
    void OnPreOpen() override { Refresh(); }
    void OnPreClose() override;
    void Refresh();
    /// Flies coins from the window, pays the price, closes, then asks for an interstitial.
    void OnSellClick();

    static const engine::ComponentFields& Fields();
};
