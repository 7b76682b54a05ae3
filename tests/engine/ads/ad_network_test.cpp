/*
 * Drives the simulated advert network frame by frame and compares the events it raises, in order,
 * with what each mode promises. Start picks the mode, initialises the network and records four
 * events as strings; Seconds then moves time on in steps of 0.1 s. Manual adverts take time to
 * load and to play, instant ones finish in the next frame, and in the never mode a request fails.
 * The last test looks at the overlay that puts a manual advert on screen.
 */
#include "engine/ads/AdNetwork.h"
#include "engine/ads/AdOverlay.h"
#include "engine/core/Subscription.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "support/SceneFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::AdKind;
using engine::AdMode;
using engine::AdNetwork;

// The network in a running loop, with every event it raises written down in order.
class AdNetworkTest : public testsupport::SceneFixture {
protected:
    // The mode is chosen before Init, so loading starts under the right rules. Call it before
    // showing anything, or events go unrecorded.
    void Start(AdMode mode) {
        AdNetwork::SetMode(mode);
        AdNetwork::Init();
        mBag += AdNetwork::InterstitialClosed().Add([this] { events.push_back("inter closed"); });
        mBag += AdNetwork::RewardedClosed().Add([this] { events.push_back("rv closed"); });
        mBag += AdNetwork::UserEarnedReward().Add([this] { events.push_back("rewarded"); });
        mBag += AdNetwork::RewardedFailedToShow().Add([this] { events.push_back("failed"); });
    }
    // Adding 0.5 rounds to the nearest frame count. Without it 0.3 / 0.1, which comes out just
    // below 3 in floating point, would be cut to 2 frames.
    void Seconds(double s) { RunFrames(static_cast<int>(s / 0.1 + 0.5), 0.1); }

    std::vector<std::string> events;

private:
    // The handlers capture this and write to events. Being declared after events, the bag is
    // destroyed before it.
    engine::SubscriptionBag mBag;
};

TEST_F(AdNetworkTest, AdvertsLoadAsTheModeSays) {
    struct Case {
        AdMode mode;
        bool loadedAtOnce;
        bool loadedAfterASecond;
    };
    const Case cases[] = {
        {AdMode::Manual, false, true},
        {AdMode::Instant, true, true},
        {AdMode::Never, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(AdNetwork::ModeName(c.mode)));
        // A fresh engine for each mode, so an advert loaded under the previous one cannot carry
        // over.
        NewEngine();
        Start(c.mode);
        EXPECT_EQ(AdNetwork::IsRewardedLoaded(), c.loadedAtOnce);
        EXPECT_EQ(AdNetwork::IsInterstitialLoaded(), c.loadedAtOnce);
        // One frame more than the one-second load, so the check does not sit on the boundary.
        Seconds(1.1);
        EXPECT_EQ(AdNetwork::IsRewardedLoaded(), c.loadedAfterASecond);
        EXPECT_EQ(AdNetwork::IsInterstitialLoaded(), c.loadedAfterASecond);
    }
}

TEST_F(AdNetworkTest, ANetworkNobodyConfiguredServesNothing) {
    EXPECT_EQ(AdNetwork::Mode(), AdMode::Never);
    AdNetwork::Init();
    Seconds(2);
    EXPECT_FALSE(AdNetwork::IsRewardedLoaded());
}

TEST_F(AdNetworkTest, ModeNamesParseBackAndOthersAreRefused) {
    for (AdMode mode : {AdMode::Manual, AdMode::Instant, AdMode::Never})
        EXPECT_EQ(AdNetwork::ParseMode(AdNetwork::ModeName(mode)), mode);
    // Names must match exactly: neither the capital letter nor the trailing space is forgiven.
    for (const char* bad : {"", "Manual", "always", "instant "})
        EXPECT_FALSE(AdNetwork::ParseMode(bad)) << bad;
}

TEST_F(AdNetworkTest, AManualRewardedAdvertEarnsAfterItsCountdownAndEndsWhenClosed) {
    Start(AdMode::Manual);
    Seconds(1.1);
    ASSERT_TRUE(AdNetwork::ShowRewarded());
    EXPECT_TRUE(AdNetwork::IsShowing());
    EXPECT_FALSE(AdNetwork::IsRewardedLoaded()) << "the shown advert is used up";
    // The countdown lasts five seconds. The checks at 4.5 s and 5.1 s bracket it, so the reward
    // may fall in any frame between them.
    Seconds(4.5);
    EXPECT_TRUE(events.empty());
    Seconds(0.6);
    EXPECT_EQ(events, (std::vector<std::string>{"rewarded"}));
    EXPECT_TRUE(AdNetwork::IsShowing()) << "the player closes it";
    AdNetwork::Close();
    // No frame runs after Close, so the closed event must be raised inside the call.
    EXPECT_EQ(events, (std::vector<std::string>{"rewarded", "rv closed"}));
    EXPECT_FALSE(AdNetwork::IsShowing());
    Seconds(1.1);
    EXPECT_TRUE(AdNetwork::IsRewardedLoaded()) << "the next one loads a second after the show";
}

TEST_F(AdNetworkTest, ClosingARewardedAdvertEarlyForfeitsTheReward) {
    Start(AdMode::Manual);
    Seconds(1.1);
    ASSERT_TRUE(AdNetwork::ShowRewarded());
    Seconds(2);
    AdNetwork::Close();
    // Seven seconds after the show began, well past the countdown: a reward still pending would
    // have arrived by now.
    Seconds(5);
    EXPECT_EQ(events, (std::vector<std::string>{"rv closed"}));
}

TEST_F(AdNetworkTest, AManualInterstitialClosesItselfAfterTwoSeconds) {
    Start(AdMode::Manual);
    Seconds(1.1);
    ASSERT_TRUE(AdNetwork::ShowInterstitial());
    EXPECT_FALSE(AdNetwork::IsRewardedLoaded()) << "one advert on screen at a time";
    // 1.8 s and then 0.3 s more bracket the two-second length.
    Seconds(1.8);
    EXPECT_TRUE(events.empty());
    Seconds(0.3);
    EXPECT_EQ(events, (std::vector<std::string>{"inter closed"}));
}

TEST_F(AdNetworkTest, InstantAdvertsCompleteInTheNextFrameNotInsideTheShowCall) {
    Start(AdMode::Instant);
    ASSERT_TRUE(AdNetwork::ShowRewarded());
    // Nothing may be raised inside the show call, so a caller can finish its own work before its
    // handlers run.
    EXPECT_TRUE(events.empty());
    RunFrames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"rewarded", "rv closed"}));
    ASSERT_TRUE(AdNetwork::ShowInterstitial());
    RunFrames(1);
    EXPECT_EQ(events.back(), "inter closed");
}

TEST_F(AdNetworkTest, ShowingWithNothingLoadedFailsInTheNextFrame) {
    Start(AdMode::Never);
    EXPECT_FALSE(AdNetwork::ShowRewarded());
    EXPECT_FALSE(AdNetwork::ShowInterstitial());
    EXPECT_TRUE(events.empty());
    RunFrames(1);
    // Two calls were refused but one event is recorded: the failure event belongs to rewarded
    // adverts, and the interstitial adds none of the recorded ones.
    EXPECT_EQ(events, (std::vector<std::string>{"failed"}));
    EXPECT_FALSE(AdNetwork::IsShowing());
}

TEST_F(AdNetworkTest, TheOverlayShowsOnlyWhileAManualAdvertIsOnScreen) {
    Start(AdMode::Manual);
    Seconds(1.1);
    auto* overlay = engine::SceneManager::FindObjectOfType<engine::AdOverlay>();
    ASSERT_TRUE(overlay);
    // The panel may not exist before the first advert, so both a missing and an inactive panel
    // count as hidden.
    EXPECT_FALSE(overlay->panel() && overlay->panel()->activeSelf());
    ASSERT_TRUE(AdNetwork::ShowRewarded());
    Seconds(1);
    ASSERT_TRUE(overlay->panel() && overlay->panel()->activeSelf());
    // One of the five seconds has passed, leaving 4.
    EXPECT_EQ(overlay->countdownText()->text(), "4");
    overlay->closeButton()->onClick().Invoke();
    // The overlay gets a frame to notice the close and hide its panel.
    RunFrames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"rv closed"}));
    EXPECT_FALSE(overlay->panel()->activeSelf());
}

}  // namespace
