#pragma once
// The framework's own advert facade: it hands requests to an advert platform when one is set,
// and otherwise shows its mock advert panel (the child object "MockAdsUI").
#include "engine/scene/Object.h"
#include "framework/core/SingletonV2.h"
#include "framework/ui/IAdsPlatform.h"
#include "framework/ui/MockAdsUI.h"

#include <functional>
#include <string>

namespace Vornex::Mgrs {

class AdsMgr final : public Vornex::Core::SingletonV2<AdsMgr> {
    GS_COMPONENT(AdsMgr)
public:
    static constexpr float kNormalCloseSeconds = 1.0f;
    static constexpr float kRewardCloseSeconds = 5.0f;

    engine::Ref<MockAdsUI> mockAdsUI;
    /// Not owned; nothing in the game sets it.
    IAdsPlatform* AdsPlatform = nullptr;

    void ShowAd();
    void ShowRewardAd(const std::string& actionName, std::function<void(bool)> callback);

protected:
    void InitSingleton() override;
};

}  // namespace Vornex::Mgrs
