#pragma once
// The layer the flying reward lives on: opened at start-up and kept open all game, it hands its
// creation, opening, closing and frames to the flying object.
#include "engine/scene/ComponentFields.h"
#include "framework/ui/BaseWindowWrapper.h"
#include "game/windows/FlyRewardView.h"

class FlyWrapperWindow final : public Vornex::UI::BaseWindowWrapper<FlyWrapperWindow> {
    GS_COMPONENT(FlyWrapperWindow)
public:
    engine::Ref<FlyRewardView> flyRewardProxy;

    void InitCtrl() override;
    void OnOpen() override;
    void OnClose() override;
    void Update() override;
    static const engine::ComponentFields& Fields();
};
