#pragma once
// The publisher's advert facade, the one way the game reaches adverts: it asks the network
// handler whether an advert is loaded, shows it, turns the network's events into the caller's
// success or failure callback, spaces interstitials by the bundle's interval, counts shown
// adverts in the preference store and reports the analytics events of every step.
#include "engine/core/Subscription.h"
#include "engine/routine/Routine.h"
#include "framework/core/SingletonMonoBehavior.h"
#include "game/ads/AdsHandler.h"
#include "game/ads/WaitLogEvent.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Orbwell {

class AdManager final : public SingletonMonoBehavior<AdManager> {
    GS_COMPONENT(AdManager)
public:
    static constexpr const char* REWARD_AD_COUNT = "PLAYER_AD_COUNT";
    static constexpr const char* INTERSTITIAL_AD_COUNT = "PLAYER_INTERSTITIAL_AD_COUNT";
    /// Seconds between the reward event and the success callback.
    static constexpr float delayRewardTime = 0.1f;

    float curInterTime = 0;
    std::string AdName;
    bool isReadyInterTime = false;
    std::function<void()> rewardDoneCallBack;
    std::function<void()> rewardFailedCallBack;
    WaitLogEvent interLogEvent{RequestType::Inter};
    WaitLogEvent rewardLogEvent{RequestType::Reward};
    std::vector<int> adCountList{1, 5, 10, 15, 20};
    int m_rewardAdCount = 0;
    int m_intertitialAdCount = 0;
    bool IsPlayingAD = false;

    int RewardAdCount() const { return m_rewardAdCount; }
    void SetRewardAdCount(int value);
    int InterstitialAdCount() const { return m_intertitialAdCount; }
    void SetInterstitialAdCount(int value);

    /// Called once by the bundle's start-up component.
    void Init();
    bool IsInited() const { return mInited; }
    /// The interstitial interval read at Init.
    float InterIntervalTime() const { return mInterIntervalTime; }

    bool IsRewardADReady() const;
    void ShowRewardAD(const std::string& _adName, std::function<void()> doneCallBack,
                      std::function<void()> failedCallBack = {});
    void ShowInterstitialAD();

    /// Sends the count milestone event when count is one of adCountList.
    void LogAdCount(std::string_view name, int count);

    void OnInterClose();
    void OnRVClose();
    void OnRVRewardUser();
    void OnRVFailedToShow();

protected:
    void Update() override;

private:
    engine::Routine DelayReward();

    Bundles::Internal::AdsHandler mAdsHandler;
    engine::SubscriptionBag mSubscriptions;
    float mInterIntervalTime = 0;
    bool mInited = false;
};

}  // namespace Orbwell
