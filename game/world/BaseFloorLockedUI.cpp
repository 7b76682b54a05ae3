#include "game/world/BaseFloorLockedUI.h"

#include "framework/core/Util.h"
#include "game/economy/FloorInfo.h"
#include "game/world/LabelText.h"

void BaseFloorLockedUI::RefreshView() {
    if (!mFloorInfo || mFloorInfo->IsUnlock()) {
        SetInvisible();
        return;
    }
    label::SetShown(mUIContainer.Get(), true);
    label::SetText(mTxtCoin.Get(),
                   Util::ShortStr(mFloorInfo->UnlockCost() - mFloorInfo->SpentCoin()));
}
