#pragma once
// The prize wheel: one advert turns it three full turns and a bit, so that the slot drawn by
// weight stops under the pointer at the top, and then pays that slot's prize.
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "framework/ui/BaseWindowWrapper.h"
#include "game/windows/SpinView.h"

#include <string>
#include <vector>

class SpinWindow final : public Vornex::UI::BaseWindowWrapper<SpinWindow> {
    GS_COMPONENT(SpinWindow)
public:
    static constexpr float SPIN_TIME = 3.0f;
    static constexpr float SPIN_TURNS_DEGREES = 1080.0f;
    static constexpr int FLY_COIN_COUNT = 20;

    /// The running spin; the window's own open and close tween is BaseWindow::tweener.
    engine::TweenHandle tweener;
    engine::Ref<engine::Button> btnSpin;
    engine::Ref<engine::Button> btnClose;
    engine::Ref<engine::Transform> spinParent;
    std::vector<SpinView> viewList;

    /// Puts the table's slots on the wheel, slot i at −360 × i / n degrees.
    void RefreshList();
    void OnCloseClick();
    void OnSpinClick();
    void SuccessAD();
    /// Draws the prize and turns the wheel to it; pays it when the wheel stops.
    void StartSpin();
    /// Credits the slot's prize; the mystery slot's is drawn now and told in a toast.
    void OnSpinEnd(int index);
    /// "Mystery prize: 5 diamonds!" or "Mystery prize: 1.2K coins!".
    static std::string MysteryText(const SpinInfo& prize);

    void InitCtrl() override;
    void OnPreOpen() override;
    void InitMsg() override;
};
