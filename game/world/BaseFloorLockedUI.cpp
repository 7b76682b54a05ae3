#include "game/world/BaseFloorLockedUI.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "framework/core/Util.h"
#include "game/economy/FloorInfo.h"
#include "game/world/BaseFloor.h"
#include "game/world/LabelText.h"

void BaseFloorLockedUI::SetData(BaseFloor* floor) {
    mBaseFloor = floor;
    mFloorInfo = floor ? floor->mFloorInfo() : nullptr;
    mCountDown = std::make_unique<CountDown>(
        REFRESH_INTERVAL, [this] { FixedLogicUpdate(); }, "BaseFloorLockedUI");
    RefreshView();
}

void BaseFloorLockedUI::RefreshView() {
    if (!mFloorInfo || mFloorInfo->IsUnlock()) {
        SetInvisible();
        return;
    }
    label::SetShown(mUIContainer.Get(), true);
    label::SetText(mTxtCoin.Get(),
                   Util::ShortStr(mFloorInfo->UnlockCost() - mFloorInfo->SpentCoin()));
}

void BaseFloorLockedUI::SetInvisible() {
    label::SetShown(mUIContainer.Get(), false);
}

void BaseFloorLockedUI::LogicUpdate() {
    if (mCountDown) mCountDown->Tick();
}

void BaseFloorLockedUI::Deserialize(const nlohmann::json& fields, engine::PrefabContext& context) {
    engine::prefab::ReadRef(fields, "mUIContainer", mUIContainer, context);
    engine::prefab::ReadRef(fields, "mTxtCoin", mTxtCoin, context);
}
