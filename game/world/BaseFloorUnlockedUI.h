#pragma once
// The label above an unlocked floor: its level (with a star holding the prestige level once there
// is one), its visitors against its capacity and what is still to pay for the next level. While
// the floor's prestige pad is shown the prestige label stands in its place.
#include "engine/scene/ComponentFields.h"
#include "game/world/FloorLabel.h"

class BaseFloorUnlockedUI final : public FloorLabel {
    GS_COMPONENT(BaseFloorUnlockedUI)
public:
    engine::Ref<engine::Text> mTxtLevel;
    engine::Ref<engine::Text> mTxtVistor;
    engine::Ref<engine::GameObject> mPrestigeBadge;
    engine::Ref<engine::Text> mTxtPrestige;

    void RefreshView() override;
    static const engine::ComponentFields& Fields();
};
