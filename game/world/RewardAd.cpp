/*
 * Answers an advert request with instant success under the test switch, a refusal notice when none
 * is ready, or a handover of both callbacks to the ad manager. Only the refusal returns false, and
 * it runs neither callback.
 */
#include "game/world/RewardAd.h"

#include "engine/core/Log.h"
#include "game/ads/AdManager.h"
#include "game/economy/EconomyEvents.h"

#include <string>

namespace {
bool sWatchedAtOnce = false;
}  // namespace

void SetRewardADWatchedAtOnce(bool watched) {
    sWatchedAtOnce = watched;
}

bool ShowRewardAD(std::string_view placement, std::function<void()> onSuccess,
                  std::function<void()> onFail) {
    if (sWatchedAtOnce) {
        engine::LogInfo("ShowRewardAD {}: watched", placement);
        // Runs before this function returns; an empty callback is skipped.
        if (onSuccess) onSuccess();
        return true;
    }
    Orbwell::AdManager* ads = Orbwell::AdManager::Instance();
    if (!ads->IsRewardADReady()) {
        engine::LogInfo("ShowRewardAD {}: AD not ready", placement);
        EconomyEvents::Instance().PurchaseRefused("Please wait, AD not ready");
        return false;
    }
    ads->ShowRewardAD(std::string(placement), std::move(onSuccess), std::move(onFail));
    return true;
}
