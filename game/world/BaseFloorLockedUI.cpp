/*
 * Shows the unlock cost less the coins already paid, say 500 - 120 = 380, and hides when unlocked
 * or unbound.
 */
#include "game/world/BaseFloorLockedUI.h"

#include "framework/core/Util.h"
#include "game/economy/FloorInfo.h"

void BaseFloorLockedUI::RefreshView() {
    if (!mFloorInfo || mFloorInfo->IsUnlock()) {
        SetInvisible();
        return;
    }
    Util::SetExpandActive(mUIContainer.Get(), true);
    Util::SetText(mTxtCoin.Get(), "{0}",
                  Util::ShortStr(mFloorInfo->UnlockCost() - mFloorInfo->SpentCoin()));
}
