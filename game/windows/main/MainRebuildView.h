#pragma once
// The rebuild offer of the main display: a button in the right column, shown once every floor
// of the current world is at level 10 and the world has a level left, with the price and a red
// dot while the price is held. A tap opens the rebuild window, which explains it.
#include "engine/scene/ComponentFields.h"
#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/core/SendType.h"
#include "game/windows/main/MainDisplayPart.h"

class MainRebuildView final : public MainDisplayPart {
    GS_COMPONENT(MainRebuildView)
public:
    static constexpr float kRefreshSeconds = 0.5f;

    engine::Ref<engine::Button> btnRebuild;
    engine::Ref<engine::Text> txtCost;
    engine::Ref<engine::GameObject> RedPoint;

    void InitCtrl() override;
    void InitMsg() override;
    void RefreshOffer();

    static const engine::ComponentFields& Fields();

private:
    void OnRefresh(const MsgPayload&) { RefreshOffer(); }
};
