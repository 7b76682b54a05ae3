/*
 * Fills the prestige label with its title, multiplier and remaining price, or hides it when the
 * floor view shows no prestige pad. The unlocked label tests the same condition the other way
 * round, so a refresh of both leaves at most one visible.
 */
#include "game/world/BaseFloorPrestigeUI.h"

#include "engine/scene/Prefab.h"
#include "framework/core/Util.h"
#include "game/economy/FloorInfo.h"
#include "game/world/BaseFloor.h"

void BaseFloorPrestigeUI::RefreshView() {
    if (!mFloorInfo || !mBaseFloor || !mBaseFloor->ShowsPrestigePad()) {
        SetInvisible();
        return;
    }
    Util::SetExpandActive(mUIContainer.Get(), true);
    Util::SetText(mTxtTitle.Get(), "{0}", std::string(TITLE));
    // What one step multiplies the floor's prices and shows by.
    const double mul = FloorInfo::GetPrestigeProfit(1);
    Util::SetText(mTxtMul.Get(), "\u00d7{0}", Util::ShortStr(mul));
    // Coins already paid count towards the price: a cost of 1000 with 400 spent shows 600.
    Util::SetText(mTxtCoin.Get(), "{0}",
                  Util::ShortStr(mFloorInfo->PrestigeCost() - mFloorInfo->SpentCoin()));
}

const engine::ComponentFields& BaseFloorPrestigeUI::Fields() {
    static const engine::ComponentFields table{
        FloorLabel::Fields(), {GS_FIELDS(BaseFloorPrestigeUI, mTxtTitle, mTxtMul)}};
    return table;
}
