#include "game/world/FloorLabel.h"

#include "engine/scene/Prefab.h"
#include "framework/core/Util.h"
#include "game/world/BaseFloor.h"

void FloorLabel::SetData(BaseFloor* floor) {
    mBaseFloor = floor;
    mFloorInfo = floor ? floor->mFloorInfo() : nullptr;
    mCountDown = std::make_unique<CountDown>(
        REFRESH_INTERVAL, [this] { FixedLogicUpdate(); }, std::string(TypeName()));
    RefreshView();
}

void FloorLabel::SetInvisible() {
    Util::SetExpandActive(mUIContainer.Get(), false);
}

void FloorLabel::LogicUpdate() {
    if (mCountDown) mCountDown->Tick();
}

const engine::ComponentFields& FloorLabel::Fields() {
    static const engine::ComponentFields table{GS_FIELDS(FloorLabel, mUIContainer, mTxtCoin)};
    return table;
}
