/*
 * Fills the label of an open floor with level, prestige badge, visitors and next price, or hides
 * it for a floor that is missing, locked or showing its prestige pad. Each refresh reads the
 * floor's current values, so nothing is kept between calls.
 */
#include "game/world/BaseFloorUnlockedUI.h"

#include "engine/scene/Prefab.h"
#include "framework/core/Util.h"
#include "game/economy/FloorInfo.h"
#include "game/world/BaseFloor.h"

void BaseFloorUnlockedUI::RefreshView() {
    if (!mFloorInfo || !mFloorInfo->IsUnlock() || (mBaseFloor && mBaseFloor->ShowsPrestigePad())) {
        SetInvisible();
        return;
    }
    Util::SetExpandActive(mUIContainer.Get(), true);
    Util::SetText(mTxtLevel.Get(), "LV{0}", mFloorInfo->Level());
    const int prestige = mFloorInfo->PrestigeLv();
    // At prestige 0 the badge is hidden and its text left alone; a later step writes the number
    // again.
    Util::SetExpandActive(mPrestigeBadge.Get(), prestige > 0);
    if (prestige > 0) Util::SetText(mTxtPrestige.Get(), "{0}", prestige);
    // The count lives in the floor view, not in the floor's data, so without a view it reads 0.
    const int visitors = mBaseFloor ? mBaseFloor->mVistorNum : 0;
    Util::SetText(mTxtVistor.Get(), "{0}/{1}", visitors, mFloorInfo->VistorCapacity());
    Util::SetExpandActive(mTxtCoin.Get(), true);
    // The maximum level has no next price, so a word takes its place; otherwise a cost of 1000
    // with 250 spent shows 750.
    Util::SetText(mTxtCoin.Get(), "{0}",
                  mFloorInfo->IsMaxLevel()
                      ? std::string("MAX")
                      : Util::ShortStr(mFloorInfo->UpgradeCost() - mFloorInfo->SpentCoin()));
}

const engine::ComponentFields& BaseFloorUnlockedUI::Fields() {
    static const engine::ComponentFields table{
        FloorLabel::Fields(),
        {GS_FIELDS(BaseFloorUnlockedUI, mTxtLevel, mTxtVistor, mPrestigeBadge, mTxtPrestige)}};
    return table;
}
