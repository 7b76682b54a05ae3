#include "game/world/FloorLabel.h"

#include "engine/render/Camera.h"
#include "engine/scene/Prefab.h"
#include "game/world/CameraMgr.h"

#include <algorithm>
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
    KeepLegible();
}

void FloorLabel::KeepLegible() {
    engine::Camera* camera = engine::Camera::main();
    auto* cameras = Vornex::Mgrs::CameraMgr::Instance();
    if (!camera || cameras->mCameraBaseDis <= 0) return;
    float depth = camera->WorldToScreenPoint(transform()->position()).z;
    float grow = std::clamp(depth / (cameras->mCameraBaseDis * LEGIBLE_DEPTH_SHARE), 1.f, MAX_GROW);
    if (transform()->localScale().x != grow) transform()->SetLocalScale(engine::Vector3(grow));
}

const engine::ComponentFields& FloorLabel::Fields() {
    static const engine::ComponentFields table{GS_FIELDS(FloorLabel, mUIContainer, mTxtCoin)};
    return table;
}
