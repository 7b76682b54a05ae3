#pragma once
// Welcome back: what the time away already earned (the data manager credits a tenth of the
// base earnings at once), and what each button adds on top: the base earnings twice over for
// an advert or three times for diamonds. Closing it collects nothing more.
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/ui/BaseWindowWrapper.h"

#include <cstdint>
#include <string>

class OfflineWindow final : public Vornex::UI::BaseWindowWrapper<OfflineWindow> {
    GS_COMPONENT(OfflineWindow)
public:
    static constexpr int FLY_COIN_COUNT = 20;

    engine::Ref<engine::Button> btnClose;
    engine::Ref<engine::Text> txtCount;
    engine::Ref<engine::Button> btnAD;
    engine::Ref<engine::Button> btnDiamond;
    engine::Ref<engine::Text> txtCost;
    engine::Ref<engine::Text> txtADAdds;
    engine::Ref<engine::Text> txtDiamondAdds;
    int diamondCost = 50;
    /// Base income × seconds away.
    double reward = 0;

    static constexpr const char* kCreditedLine = "Already added while you were away:";

    /// Opens with the earnings of that many seconds; no window when they come to nothing.
    void OpenWindow(int64_t offlineTime);
    void OnCloseClick();
    void OnADClick();
    void SuccessAD();
    void OnDiamondClick();
    /// "+1.2K": what a button with this multiplier adds.
    static std::string AddsText(double reward, double mul);
    /// Pays reward × mul coins and flies coins from the window to the counter.
    void Collect(double mul);

    void InitCtrl() override;
    void InitMsg() override;
};
