#pragma once
// The shop: time warps (coins of hours of income at once) and boosts (time on the ×2 profit
// buff), both paid in diamonds.
#include "engine/scene/ComponentFields.h"
#include "engine/ui/Button.h"
#include "framework/ui/BaseWindowWrapper.h"
#include "game/windows/ShopGroupView.h"

#include <memory>

class ShopWindow final : public Vornex::UI::BaseWindowWrapper<ShopWindow> {
    GS_COMPONENT(ShopWindow)
public:
    engine::Ref<engine::Button> btnClose;
    engine::Ref<engine::GameObject> timeWarpGO;
    engine::Ref<engine::GameObject> boostGO;
    std::unique_ptr<TimeWarpGroup> timeWarpGroup;
    std::unique_ptr<BoostGroup> boostGroup;

    void InitCtrl() override;
    void OnPreOpen() override;
    void OnOpen() override;
    void InitMsg() override;
    void ClearMsg() override {}
    void OnCloseClick();

    static const engine::ComponentFields& Fields();
};
