#pragma once
// The bundle's handler of the advert network: it starts the network, answers whether an advert
// is loaded, shows one, and passes the network's four events on to whoever listens.
#include "engine/core/Event.h"
#include "engine/core/Subscription.h"

namespace Orbwell::Bundles::Internal {

class AdsHandler {
public:
    engine::Event<> OnInterstitialClosed;
    engine::Event<> OnRewardedClosed;
    engine::Event<> OnUserRewarded;
    engine::Event<> OnRewardedFailedToShow;

    void Init();
    bool IsRewardedLoaded() const;
    bool IsInterstitialLoaded() const;
    void ShowRewardAD();
    void ShowInterstitialAD();

private:
    engine::SubscriptionBag mSubscriptions;
};

}  // namespace Orbwell::Bundles::Internal
