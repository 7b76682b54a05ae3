/*
 * Drives the advert facade against a simulated network whose mode decides whether adverts load,
 * and whether they finish by themselves or wait for the test to close them. Start puts a settings
 * asset in place, picks the mode, then creates and initialises the manager. Tests then show
 * adverts, move time on in frames of 0.05 s, and read the outcome from the manager's state, the
 * stored counts and the analytics lines in the captured log.
 */
#include "engine/ads/AdNetwork.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/store/PlayerPrefs.h"
#include "game/ads/AdManager.h"
#include "game/ads/SDKBundle.h"
#include "support/AssetFixture.h"
#include "support/SceneFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace {

using engine::AdMode;
using engine::AdNetwork;
using Orbwell::AdManager;

constexpr double kDt = 0.05;

// The facade on the simulated network, in a running loop, with the bundle's settings asset.
class AdManagerTest : public testsupport::SceneFixture {
protected:
    // The asset and the network mode must be in place before Init, which takes the interval from
    // the asset. The interval is spliced into the JSON as text, so it has to be a valid JSON
    // number.
    void Start(AdMode mode, const char* interval = "60") {
        mAssets.reset();  // its folder stops being the root before the next one becomes it
        mAssets = std::make_unique<gs::test::TempAssetRoot>();
        mAssets->Write("Cfg/sdk_bundle_settings.json",
                       std::string(R"({"type": "SDKBundleSettings", "fields": )") +
                           R"({"interstitialIntervalTime": )" + interval + "}}");
        AdNetwork::SetMode(mode);
        ads = engine::GameObject::Create("AdManager")->AddComponent<AdManager>();
        ads->Init();
    }
    // Rounds to the nearest frame, since s / kDt can land just under a whole number: Seconds(0.3)
    // runs 6 frames.
    void Seconds(double s) { RunFrames(static_cast<int>(s / kDt + 0.5), kDt); }
    // Matches the end of the line, so that ad_Reward_Count_1 does not also count
    // ad_Reward_Count_10.
    int Events(const std::string& name) const {
        return static_cast<int>(std::count_if(
            log.Lines().begin(), log.Lines().end(), [&](const engine::LogCapture::Line& line) {
                // The size test comes first: for a line shorter than the name the subtraction
                // would wrap round and compare would throw.
                return line.text.size() >= name.size() &&
                       line.text.compare(line.text.size() - name.size(), name.size(), name) == 0 &&
                       line.text.find("[analytics]") != std::string::npos;
            }));
    }
    // Shows a rewarded advert of the instant network and lets it run its course.
    void WatchRewarded(std::function<void()> done = [] {}) {
        // A failed ASSERT returns from this helper only; the calling test carries on.
        ASSERT_TRUE(ads->IsRewardADReady());
        ads->ShowRewardAD("fly", std::move(done));
        Seconds(0.3);
    }

    engine::LogCapture log;
    AdManager* ads = nullptr;

private:
    std::unique_ptr<gs::test::TempAssetRoot> mAssets;
};

// Frame 1 grants the reward and closes the advert, frame 2 is 0.05 s later and too early, and two
// more frames reach 0.15 s, past the delay. AdName and IsPlayingAD are thus already reset while
// the callback still waits.
TEST_F(AdManagerTest, TheSuccessCallbackRunsATenthOfASecondAfterTheRewardEvent) {
    Start(AdMode::Instant);
    int done = 0;
    ads->ShowRewardAD("fly", [&] { ++done; });
    EXPECT_TRUE(ads->IsPlayingAD);
    EXPECT_EQ(ads->AdName, "fly");
    EXPECT_EQ(Events("design event ad_fly_Reward_BtnClick"), 1);
    EXPECT_EQ(Events("design event ad_fly_Reward_Showed"), 1);
    RunFrames(1, kDt);  // the network rewards and closes
    EXPECT_EQ(Events("design event ad_fly_Reward_Done"), 1);
    EXPECT_EQ(ads->AdName, "") << "cleared when the reward is granted";
    EXPECT_FALSE(ads->IsPlayingAD);
    EXPECT_EQ(done, 0);
    RunFrames(1, kDt);
    EXPECT_EQ(done, 0) << "0.05 s after the reward event";
    Seconds(0.1);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(ads->rewardDoneCallBack);
    EXPECT_EQ(ads->RewardAdCount(), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(AdManager::REWARD_AD_COUNT), 1);
    Seconds(1);
    EXPECT_EQ(done, 1) << "once";
}

TEST_F(AdManagerTest, InterstitialsAreSpacedByTheConfiguredInterval) {
    Start(AdMode::Instant);
    EXPECT_FLOAT_EQ(ads->InterIntervalTime(), 60);
    RunFrames(1, kDt);  // the gate opens in the first frame: no interval has to pass
    ads->ShowInterstitialAD();
    EXPECT_EQ(ads->InterstitialAdCount(), 1) << "the first one shows at once";
    EXPECT_EQ(engine::PlayerPrefs::GetInt(AdManager::INTERSTITIAL_AD_COUNT), 1);
    RunFrames(1, kDt);
    EXPECT_FALSE(ads->IsPlayingAD);

    struct Step {
        const char* what;
        // Seconds since the previous step, not since the last advert: 30 and then 31 make the 61
        // of the second row.
        double waitFirst;
        bool rewardedFirst;
        int countAfter;
    };
    // A skipped request does not restart the interval, or the second row would have waited only 31
    // s. A completed rewarded advert does: the third row is refused after a wait of 61 s, and the
    // last two rows count from that advert.
    const Step steps[] = {
        {"30 s after the last interstitial", 30, false, 1},
        {"61 s after it", 31, false, 2},
        {"right after a completed rewarded advert", 61, true, 2},
        {"59 s after that advert", 59, false, 2},
        {"61 s after it", 2, false, 3},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        Seconds(step.waitFirst);
        if (step.rewardedFirst) WatchRewarded();
        ads->ShowInterstitialAD();
        RunFrames(1, kDt);
        EXPECT_EQ(ads->InterstitialAdCount(), step.countAfter);
    }
    EXPECT_TRUE(log.Contains("ShowInterstitialAD skipped"));
}

// 10.5 s is too short for the 60 s default, so the second advert shows only if the asset's 10 was
// read.
TEST_F(AdManagerTest, TheIntervalComesFromTheSettingsAsset) {
    Start(AdMode::Instant, "10");
    RunFrames(1, kDt);
    ads->ShowInterstitialAD();
    RunFrames(1, kDt);
    Seconds(10.5);
    ads->ShowInterstitialAD();
    EXPECT_EQ(ads->InterstitialAdCount(), 2);
}

TEST_F(AdManagerTest, CountMilestonesAreSentAtOneFiveTenFifteenAndTwenty) {
    struct Case {
        int storedBefore;
        const char* milestone;  // empty: none expected
    };
    // The count after the advert decides: stored 4 becomes 5 and sends a milestone, stored 5
    // becomes 6 and sends none.
    const Case cases[] = {
        {0, "ad_Reward_Count_1"},
        {1, ""},
        {4, "ad_Reward_Count_5"},
        {5, ""},
        {9, "ad_Reward_Count_10"},
        {19, "ad_Reward_Count_20"},
        {20, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.storedBefore);
        NewEngine();
        log.Clear();
        // Must come before Start, because the manager takes over the stored count when it starts.
        engine::PlayerPrefs::SetInt(AdManager::REWARD_AD_COUNT, c.storedBefore);
        Start(AdMode::Instant);
        EXPECT_EQ(ads->RewardAdCount(), c.storedBefore) << "read back at start";
        WatchRewarded();
        EXPECT_EQ(ads->RewardAdCount(), c.storedBefore + 1);
        EXPECT_EQ(engine::PlayerPrefs::GetInt(AdManager::REWARD_AD_COUNT), c.storedBefore + 1);
        if (*c.milestone)
            EXPECT_EQ(Events(std::string("social event ") + c.milestone), 1);
        else
            EXPECT_FALSE(log.Contains("_Count_"));
    }
}

// Reward names share one limit: Spin at 1 s sends neither the total nor its own event, because
// Offline sent at 0 s. At 5.5 s both go out.
TEST_F(AdManagerTest, NotLoadedEventsAreSentAtMostOnceEveryFiveSeconds) {
    Start(AdMode::Never);
    bool called = false;
    auto callback = [&] { called = true; };
    ads->ShowRewardAD("Offline", callback, callback);
    Seconds(1);
    ads->ShowRewardAD("Spin", callback, callback);
    EXPECT_EQ(Events("design event ad_Total_Reward_Not_Load"), 1);
    EXPECT_EQ(Events("design event ad_Offline_Reward_Not_Load"), 1);
    EXPECT_EQ(Events("design event ad_Spin_Reward_Not_Load"), 0);
    EXPECT_EQ(Events("design event ad_Spin_Reward_BtnClick"), 1) << "every tap is reported";
    Seconds(4.5);
    ads->ShowRewardAD("Spin", callback, callback);
    EXPECT_EQ(Events("design event ad_Total_Reward_Not_Load"), 2);
    EXPECT_EQ(Events("design event ad_Spin_Reward_Not_Load"), 1);
    Seconds(1);
    EXPECT_FALSE(called) << "no callback without an advert";
    EXPECT_FALSE(ads->IsPlayingAD);

    // Interstitials have a limit of their own: this request comes 1 s after the last rewarded
    // event, yet one event is still sent for the two requests.
    ads->ShowInterstitialAD();
    Seconds(1);
    ads->ShowInterstitialAD();
    EXPECT_EQ(Events("design event ad_Total_Interstitial_Not_Load"), 1);
    EXPECT_TRUE(ads->isReadyInterTime) << "the next request tries again";
    EXPECT_EQ(ads->InterstitialAdCount(), 0);
}

// Closing after 2 s earns nothing, closing after 5.2 s does. The first callback never ran, so the
// second show has to overwrite it or the later reward could run the wrong one.
TEST_F(AdManagerTest, AnAdvertClosedEarlyPaysNothingAndTheNextShowReplacesItsCallback) {
    Start(AdMode::Manual);
    Seconds(1.1);
    int first = 0;
    int second = 0;
    ads->ShowRewardAD("fly", [&] { ++first; });
    Seconds(2);
    AdNetwork::Close();
    RunFrames(1, kDt);
    EXPECT_FALSE(ads->IsPlayingAD);
    Seconds(1.1);
    ASSERT_TRUE(ads->IsRewardADReady());
    ads->ShowRewardAD("fly", [&] { ++second; });
    Seconds(5.2);
    AdNetwork::Close();
    Seconds(0.2);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(ads->RewardAdCount(), 1);
}

TEST_F(AdManagerTest, AnAdvertThatFailsToShowRunsTheFailureCallbackOnce) {
    Start(AdMode::Instant);
    int done = 0;
    int failed = 0;
    ads->ShowRewardAD(
        "CollectCashes", [&] { ++done; }, [&] { ++failed; });
    // The network reports that the advert it had could not be shown after all.
    AdNetwork::RewardedFailedToShow().Invoke();
    // The repeated report sends its event again, but the first one has used up the failure
    // callback. No frame has run since the show, so the network has not yet granted a reward.
    AdNetwork::RewardedFailedToShow().Invoke();
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(Events("design event ad_CollectCashes_Reward_FailedShow"), 2);
    EXPECT_FALSE(ads->IsPlayingAD) << "an advert that could not show is not on screen";
    EXPECT_EQ(done, 0);
}

TEST_F(AdManagerTest, WithoutItsSettingsAssetTheIntervalIsSixtySeconds) {
    AdNetwork::SetMode(AdMode::Instant);
    // Start is not used here, as it would write the asset. The empty folder must be the root
    // before Init looks for settings.
    gs::test::TempAssetRoot empty;
    ads = engine::GameObject::Create("AdManager")->AddComponent<AdManager>();
    ads->Init();
    EXPECT_FLOAT_EQ(ads->InterIntervalTime(), Orbwell::SDKBundle::kDefaultInterIntervalTime);
    EXPECT_TRUE(log.Contains("SDKBundle: no settings"));
}

}  // namespace
