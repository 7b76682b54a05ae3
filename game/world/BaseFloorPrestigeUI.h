#pragma once
// The label of a level-10 floor's prestige pad: "PRESTIGE", the ×2 the step brings and what is
// still to pay for it. It stands where the unlocked label does and takes its place while the
// floor offers the step.
#include "engine/scene/ComponentFields.h"
#include "game/world/FloorLabel.h"

class BaseFloorPrestigeUI final : public FloorLabel {
    GS_COMPONENT(BaseFloorPrestigeUI)
public:
    static constexpr const char* TITLE = "PRESTIGE";

    engine::Ref<engine::Text> mTxtTitle;
    engine::Ref<engine::Text> mTxtMul;

    void RefreshView() override;
    static const engine::ComponentFields& Fields();
};
