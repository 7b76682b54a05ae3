/*
 * Relays each network event to the handler's own matching event and forwards loaded checks and
 * show calls straight to AdNetwork, keeping no advert state itself.
 */
#include "game/ads/AdsHandler.h"

#include "engine/ads/AdNetwork.h"

namespace Orbwell::Bundles::Internal {

void AdsHandler::Init() {
    // Drops earlier relays first, so a repeated Init does not pass each event on twice.
    mSubscriptions.Clear();
    mSubscriptions +=
        engine::AdNetwork::InterstitialClosed().Add([this] { OnInterstitialClosed.Invoke(); });
    mSubscriptions +=
        engine::AdNetwork::RewardedClosed().Add([this] { OnRewardedClosed.Invoke(); });
    mSubscriptions +=
        engine::AdNetwork::UserEarnedReward().Add([this] { OnUserRewarded.Invoke(); });
    mSubscriptions +=
        engine::AdNetwork::RewardedFailedToShow().Add([this] { OnRewardedFailedToShow.Invoke(); });
    // Started last, once all four relays are in place.
    engine::AdNetwork::Init();
}

bool AdsHandler::IsRewardedLoaded() const {
    return engine::AdNetwork::IsRewardedLoaded();
}

bool AdsHandler::IsInterstitialLoaded() const {
    return engine::AdNetwork::IsInterstitialLoaded();
}

void AdsHandler::ShowRewardAD() {
    engine::AdNetwork::ShowRewarded();
}

void AdsHandler::ShowInterstitialAD() {
    engine::AdNetwork::ShowInterstitial();
}

}  // namespace Orbwell::Bundles::Internal
