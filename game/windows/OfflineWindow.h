#pragma once
// Welcome back: the earnings of the time away (capped by the data manager, which has already
// paid a tenth of them), to collect twice over for an advert or three times for diamonds.
// Closing it collects nothing more.
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/ui/BaseWindowWrapper.h"

#include <cstdint>

class OfflineWindow final : public Vornex::UI::BaseWindowWrapper<OfflineWindow> {
    GS_COMPONENT(OfflineWindow)
public:
    static constexpr int FLY_COIN_COUNT = 20;

    engine::Ref<engine::Button> btnClose;
    engine::Ref<engine::Text> txtCount;
    engine::Ref<engine::Button> btnAD;
    engine::Ref<engine::Button> btnDiamond;
    engine::Ref<engine::Text> txtCost;
    int diamondCost = 50;
    /// Base income × seconds away.
    double reward = 0;

    /// Opens with the earnings of that many seconds; no window when they come to nothing.
    void OpenWindow(int64_t offlineTime);
    void OnCloseClick();
    void OnADClick();
    void SuccessAD();
    void OnDiamondClick();
    /// Pays reward × mul coins and flies coins from the window to the counter.
    void Collect(double mul);

    void InitCtrl() override;
    void InitMsg() override;
};
