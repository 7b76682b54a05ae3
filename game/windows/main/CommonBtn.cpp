/*
 * Turns the result of a purchase check into the button's look and a press into one event.
 * RefreshAD stores the result, and OnNormal later decides from that stored copy whether to raise
 * the event at once or play an advert first. The button itself buys nothing; listeners of
 * mCommonEvent do.
 */
#include "game/windows/main/CommonBtn.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "game/world/RewardAd.h"

void CommonBtn::OnEnable() {
    // Enabling can happen many times, but the click is hooked once. Without btnMain the flag stays
    // false, so a later enable tries again.
    if (mHooked || !btnMain) return;
    mHooked = true;
    mClick = btnMain->onClick().Add([this] { OnNormal(); });
}

void CommonBtn::RefreshAD(const CheckResult& result) {
    mCheckResult = result;
    if (result.mCheckStatus == CheckStatus::Fail_Locked) {
        gameObject()->SetActive(false);
        return;
    }
    gameObject()->SetActive(true);
    const bool forAdvert = result.mCheckStatus == CheckStatus::Fail_CoinNotEnough;
    // Success gives a plain usable button, too few coins a usable one with the advert marks, and
    // other failures a greyed one.
    if (btnMain) btnMain->SetInteractable(result.mSuccess || forAdvert);
    if (goADInfo) goADInfo->SetActive(forAdvert);
    if (imgAD) imgAD->gameObject()->SetActive(forAdvert);
}

void CommonBtn::OnNormal() {
    if (mCheckResult.mCheckStatus != CheckStatus::Fail_CoinNotEnough) {
        mCommonEvent.Invoke(false);
        return;
    }
    // The advert runs for seconds; the bar may be gone when it ends.
    engine::Ref<CommonBtn> self(this);
    ShowRewardAD(kAdPlacement,
                 [self] {
                     if (CommonBtn* btn = self.Get()) btn->SuccessAD();
                 },
                 {});
}

void CommonBtn::SuccessAD() {
    engine::LogInfo("SuccessAD");
    mCommonEvent.Invoke(true);
}

const engine::ComponentFields& CommonBtn::Fields() {
    static const engine::ComponentFields table{
        GS_FIELDS(CommonBtn, btnMain, txtDesc, txtCost, goADInfo, imgAD)};
    return table;
}
