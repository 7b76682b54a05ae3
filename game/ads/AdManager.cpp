/*
 * Carries an advert from request to outcome. Init restores the saved counts and hooks the
 * handler's events; a show request then only starts the advert, and the event methods finish the
 * work later. A rewarded request parks its name and callbacks in members until the reward or
 * failure event picks them up. Interstitials take no callback and are gated by a timer that Update
 * advances and that closing an interstitial or paying out a reward restarts.
 */
#include "game/ads/AdManager.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "framework/core/LocalSave.h"
#include "game/ads/SDKBundle.h"

#include <algorithm>

#include <fmt/format.h>

namespace Orbwell {

// The saved value is what Init reads back at the next start; Init assigns the member directly, so
// restoring a count sends no milestone again.
void AdManager::SetRewardAdCount(int value) {
    m_rewardAdCount = value;
    LogAdCount("Reward", value);
    LocalSave::SetInt(REWARD_AD_COUNT, value);
}

void AdManager::SetInterstitialAdCount(int value) {
    m_intertitialAdCount = value;
    LogAdCount("Interstitial", value);
    LocalSave::SetInt(INTERSTITIAL_AD_COUNT, value);
}

void AdManager::Init() {
    // A second pass would subscribe every handler again, and one watched advert would then count
    // and report twice.
    if (mInited) return;
    mInited = true;
    gameObject()->transform()->root()->gameObject()->DontDestroyOnLoad();
    m_rewardAdCount = LocalSave::GetInt(REWARD_AD_COUNT, 0);
    m_intertitialAdCount = LocalSave::GetInt(INTERSTITIAL_AD_COUNT, 0);
    mInterIntervalTime = SDKBundle::GetInterIntervalTime();
    // The first interstitial may show as soon as one is asked for.
    curInterTime = mInterIntervalTime;
    // Subscribed before the handler starts, so an event raised during its start-up already has a
    // listener.
    mSubscriptions += mAdsHandler.OnInterstitialClosed.Add([this] { OnInterClose(); });
    mSubscriptions += mAdsHandler.OnRewardedClosed.Add([this] { OnRVClose(); });
    mSubscriptions += mAdsHandler.OnUserRewarded.Add([this] { OnRVRewardUser(); });
    mSubscriptions += mAdsHandler.OnRewardedFailedToShow.Add([this] { OnRVFailedToShow(); });
    mAdsHandler.Init();
}

void AdManager::Update() {
    const float dt = engine::Time::deltaTime();
    interLogEvent.Update(dt);
    rewardLogEvent.Update(dt);
    // The timer stands still while an interstitial is allowed. Init sets it to the full interval,
    // so the first frame opens the gate; after a reset to 0 with an interval of 60, it takes 60
    // seconds of frame time.
    if (!isReadyInterTime) {
        curInterTime += dt;
        if (curInterTime >= mInterIntervalTime) {
            curInterTime = 0;
            isReadyInterTime = true;
        }
    }
}

bool AdManager::IsRewardADReady() const {
    return mInited && mAdsHandler.IsRewardedLoaded();
}

// With no advert loaded the request ends here: neither callback is stored or called.
void AdManager::ShowRewardAD(const std::string& _adName, std::function<void()> doneCallBack,
                             std::function<void()> failedCallBack) {
    SDKBundle::NewDesignEvent("ad_" + _adName + "_Reward_BtnClick");
    if (IsRewardADReady()) {
        AdName = _adName;
        rewardDoneCallBack = std::move(doneCallBack);
        rewardFailedCallBack = std::move(failedCallBack);
        SDKBundle::NewDesignEvent("ad_" + AdName + "_Reward_Showed");
        mAdsHandler.ShowRewardAD();
        IsPlayingAD = true;
        return;
    }
    // One throttle covers all advert names: after a report for one name, a request for another
    // within 5 seconds sends neither event.
    if (rewardLogEvent.IsReadyLogEvent()) {
        rewardLogEvent.AddDelayTime();
        SDKBundle::NewDesignEvent("ad_Total_Reward_Not_Load");
        SDKBundle::NewDesignEvent("ad_" + _adName + "_Reward_Not_Load");
    }
}

void AdManager::ShowInterstitialAD() {
    if (!isReadyInterTime) {
        engine::LogInfo("ShowInterstitialAD skipped: isReadyInterTime {}", isReadyInterTime);
        return;
    }
    if (mInited && mAdsHandler.IsInterstitialLoaded()) {
        mAdsHandler.ShowInterstitialAD();
        // Counted when shown, whereas a rewarded advert counts only once the reward is earned.
        SetInterstitialAdCount(InterstitialAdCount() + 1);
        curInterTime = 0;
        isReadyInterTime = false;
        IsPlayingAD = true;
        return;
    }
    if (interLogEvent.IsReadyLogEvent()) {
        interLogEvent.AddDelayTime();
        SDKBundle::NewDesignEvent("ad_Total_Interstitial_Not_Load");
    }
}

void AdManager::LogAdCount(std::string_view name, int count) {
    // Exact matches only: a reward count of 5 sends "ad_Reward_Count_5", while 4 or 6 sends
    // nothing.
    if (std::find(adCountList.begin(), adCountList.end(), count) == adCountList.end()) return;
    SDKBundle::TrackFaceBookCustomEvent(fmt::format("ad_{}_Count_{}", name, count));
}

// Restarts the interval already reset at the show, so the wait runs from the moment the advert
// closes.
void AdManager::OnInterClose() {
    IsPlayingAD = false;
    curInterTime = 0;
    isReadyInterTime = false;
}

void AdManager::OnRVClose() {
    IsPlayingAD = false;
}

void AdManager::OnRVRewardUser() {
    SetRewardAdCount(RewardAdCount() + 1);
    // The name must be used before it is cleared on the next line.
    SDKBundle::NewDesignEvent("ad_" + AdName + "_Reward_Done");
    AdName.clear();
    StartCoroutine(DelayReward(), "DelayReward");
}

engine::Routine AdManager::DelayReward() {
    co_await engine::WaitSeconds{delayRewardTime};
    // Taken out first: the callback may itself ask for the next advert.
    std::function<void()> done = std::move(rewardDoneCallBack);
    // A moved-from std::function has an unspecified state, so it is emptied explicitly.
    rewardDoneCallBack = nullptr;
    if (done) done();
    curInterTime = 0;
    isReadyInterTime = false;
}

void AdManager::OnRVFailedToShow() {
    SDKBundle::NewDesignEvent("ad_" + AdName + "_Reward_FailedShow");
    // No close event follows a show that never happened.
    IsPlayingAD = false;
    std::function<void()> failed = std::move(rewardFailedCallBack);
    rewardFailedCallBack = nullptr;
    if (failed) failed();
}

}  // namespace Orbwell
