#include "game/world/BaseFloorUnlockedUI.h"

#include "engine/scene/Prefab.h"
#include "framework/core/Util.h"
#include "game/economy/FloorInfo.h"
#include "game/world/BaseFloor.h"
#include "game/world/LabelText.h"

#include <fmt/format.h>

void BaseFloorUnlockedUI::RefreshView() {
    if (!mFloorInfo || !mFloorInfo->IsUnlock()) {
        SetInvisible();
        return;
    }
    label::SetShown(mUIContainer.Get(), true);
    label::SetText(mTxtLevel.Get(), fmt::format("LV{}", mFloorInfo->Level()));
    const int visitors = mBaseFloor ? mBaseFloor->mVistorNum : 0;
    label::SetText(mTxtVistor.Get(), fmt::format("{}/{}", visitors, mFloorInfo->VistorCapacity()));
    label::SetShown(mTxtCoin.Get(), true);
    label::SetText(mTxtCoin.Get(),
                   mFloorInfo->IsMaxLevel()
                       ? std::string("MAX")
                       : Util::ShortStr(mFloorInfo->UpgradeCost() - mFloorInfo->SpentCoin()));
}

void BaseFloorUnlockedUI::Deserialize(const nlohmann::json& fields,
                                      engine::PrefabContext& context) {
    FloorLabel::Deserialize(fields, context);
    engine::prefab::ReadRef(fields, "mTxtLevel", mTxtLevel, context);
    engine::prefab::ReadRef(fields, "mTxtVistor", mTxtVistor, context);
}
