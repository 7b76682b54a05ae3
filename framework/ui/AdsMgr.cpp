/*
 * Sends each advert request to AdsPlatform when that is set and otherwise to the mock panel found
 * in InitSingleton; with neither, a request shows nothing.
 */
#include "framework/ui/AdsMgr.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace Vornex::Mgrs {

void AdsMgr::InitSingleton() {
    if (engine::Transform* child = transform()->Find("MockAdsUI"))
        mockAdsUI = child->gameObject()->GetComponent<MockAdsUI>();
    if (!mockAdsUI) engine::LogWarning("AdsMgr: no MockAdsUI child; adverts cannot show");
}

void AdsMgr::ShowAd() {
    if (AdsPlatform) {
        AdsPlatform->ShowNormalAd();
        return;
    }
    // A normal advert has no result to report, so the panel's callback does nothing.
    if (mockAdsUI) mockAdsUI->ShowMessge("Normal Ads!", kNormalCloseSeconds, [](bool) {});
}

void AdsMgr::ShowRewardAd(const std::string& actionName, std::function<void(bool)> callback) {
    if (AdsPlatform) {
        AdsPlatform->ShowRewardAd(std::move(callback));
        return;
    }
    engine::LogInfo("AdsMgr ShowRewardAd {}", actionName);
    if (mockAdsUI) mockAdsUI->ShowMessge("Reward Ads!", kRewardCloseSeconds, std::move(callback));
}

}  // namespace Vornex::Mgrs
