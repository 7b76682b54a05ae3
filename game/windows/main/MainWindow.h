#pragma once
// The main display, laid over the factory scene for the whole run: top bar, optional bottom bar,
// left and right columns. Each view subscribes while the window is open and refreshes on its own
// timer, ticked here every frame.
#include "engine/scene/ComponentFields.h"
#include "framework/ui/BaseWindowWrapper.h"
#include "game/windows/main/MainBottomView.h"
#include "game/windows/main/MainEggBottomView.h"
#include "game/windows/main/MainLeftView.h"
#include "game/windows/main/MainRebuildView.h"
#include "game/windows/main/MainRightView.h"
#include "game/windows/main/MainTopView.h"
#include "game/world/HudAnchors.h"

#include <array>

class MainWindow final : public Vornex::UI::BaseWindowWrapper<MainWindow>,
                         public HudAnchors::CoinCounter {
    GS_COMPONENT(MainWindow)
public:
    engine::Ref<MainTopView> _mMainTopView;
    engine::Ref<MainBottomView> _mMainBottomView;
    engine::Ref<MainEggBottomView> mainEggBottomView;
    engine::Ref<MainLeftView> mLeftView;
    engine::Ref<MainRightView> mMainRightView;
    /// The rebuild offer (optional).
    engine::Ref<MainRebuildView> mRebuildView;

    /// The world point under the coin counter's icon, where cash piles and spending fly to.
    engine::Vector3 WorldPosOfCoin() const override;

    void InitCtrl() override;
    void InitMsg() override;
    void ClearMsg() override;
    void OnPreOpen() override;
    void Update() override;
    static const engine::ComponentFields& Fields();

private:
    /// Top to bottom, then the right and the left column and the rebuild offer: the order they
    /// are made and wired in.
    std::array<MainDisplayPart*, 6> Parts() const;
};
