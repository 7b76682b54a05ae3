#pragma once
// The label above a locked floor: what is still to pay for its unlock.
#include "game/world/FloorLabel.h"

class BaseFloorLockedUI final : public FloorLabel {
    GS_COMPONENT(BaseFloorLockedUI)
public:
    void RefreshView() override;
};
