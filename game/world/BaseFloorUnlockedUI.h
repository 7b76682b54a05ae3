#pragma once
// The label above an unlocked floor: its level, its visitors against its capacity and what is
// still to pay for the next level.
#include "engine/scene/ComponentFields.h"
#include "game/world/FloorLabel.h"

class BaseFloorUnlockedUI final : public FloorLabel {
    GS_COMPONENT(BaseFloorUnlockedUI)
public:
    engine::Ref<engine::Text> mTxtLevel;
    engine::Ref<engine::Text> mTxtVistor;

    void RefreshView() override;
    static const engine::ComponentFields& Fields();
};
