/*
 * Runs a simulated advert network as a small state machine over one shared state record: a load
 * slot per advert kind and at most one advert on screen. Until Init has run, nothing loads and
 * each show request fails. A show request only records what is on screen and for how long. Update
 * then counts down loads and the show and raises the reward, failure and timed close events, while
 * Close raises the closed event within its own call.
 */
#include "engine/ads/AdNetwork.h"

#include "engine/ads/AdOverlay.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {

struct Slot {
    bool loaded = false;
    double loadLeft = AdNetwork::kLoadSeconds;

    // A shown advert is used up; the next one starts loading when the show ends.
    void Consume() {
        loaded = false;
        loadLeft = AdNetwork::kLoadSeconds;
    }
};

struct State {
    // Until a run chooses a mode the network has nothing to serve: a scene brought up without
    // the launcher's options (a tool, a test) sees no adverts, as a build without one would.
    AdMode mode = AdMode::Never;
    bool initialized = false;
    Slot rewarded;
    Slot interstitial;
    std::optional<AdKind> showing;
    double secondsLeft = 0;
    bool earned = false;
    // A flag, not a count: several failed requests between two updates produce a single event.
    bool failedToShowPending = false;
    Event<> interstitialClosed;
    Event<> rewardedClosed;
    Event<> userEarnedReward;
    Event<> rewardedFailedToShow;
};

StateSlot<State> sState;

// While an advert of either kind is on screen, both kinds report not loaded, so a second request
// cannot overwrite the running show.
bool Loaded(const Slot& slot) {
    const State& s = *sState;
    if (!s.initialized || s.showing) return false;
    switch (s.mode) {
        case AdMode::Instant:
            return true;
        case AdMode::Never:
            return false;
        case AdMode::Manual:
            return slot.loaded;
    }
    return false;
}

// Takes the loaded advert out of its slot and puts it on the screen.
void StartShow(Slot& slot, AdKind kind, double seconds) {
    State& s = *sState;
    slot.Consume();
    s.showing = kind;
    s.secondsLeft = seconds;
    s.earned = false;
}

// With 1.0 s to load and updates of 0.4 s, the remainder goes 0.6, 0.2, -0.2, and the third update
// marks the slot loaded.
void Load(Slot& slot, double seconds) {
    if (slot.loaded) return;
    slot.loadLeft -= seconds;
    if (slot.loadLeft <= 0) slot.loaded = true;
}

void Finish() {
    State& s = *sState;
    if (!s.showing) return;
    AdKind kind = *s.showing;
    // The show is cleared before the event goes out, so a handler already sees no advert on screen
    // and may request the next one. The kind is copied first because the reset discards it.
    s.showing.reset();
    s.secondsLeft = 0;
    s.earned = false;
    if (kind == AdKind::Rewarded)
        s.rewardedClosed.Invoke();
    else
        s.interstitialClosed.Invoke();
}

// Leaves the advert showing: the reward and the close are separate events, and only Finish ends
// the show.
void Earn() {
    State& s = *sState;
    s.earned = true;
    s.secondsLeft = 0;
    s.userEarnedReward.Invoke();
}

}  // namespace

std::optional<AdMode> AdNetwork::ParseMode(std::string_view text) {
    return EnumByName<AdMode>(text);
}

std::string_view AdNetwork::ModeName(AdMode mode) {
    return EnumName(mode, "manual");
}

void AdNetwork::SetMode(AdMode mode) {
    sState->mode = mode;
}

AdMode AdNetwork::Mode() {
    return sState->mode;
}

void AdNetwork::Init() {
    State& s = *sState;
    if (s.initialized) return;
    s.initialized = true;
    s.rewarded = {};
    s.interstitial = {};
    LogInfo("[ads] network started ({} adverts)", ModeName(s.mode));
    GameObject* go = GameObject::Create("AdNetwork");
    go->DontDestroyOnLoad();
    go->AddComponent<AdOverlay>();
}

bool AdNetwork::IsInitialized() {
    return sState->initialized;
}

bool AdNetwork::IsRewardedLoaded() {
    return Loaded(sState->rewarded);
}

bool AdNetwork::IsInterstitialLoaded() {
    return Loaded(sState->interstitial);
}

bool AdNetwork::ShowRewarded() {
    State& s = *sState;
    if (!IsRewardedLoaded()) {
        LogInfo("[ads] no rewarded advert to show");
        s.failedToShowPending = true;
        return false;
    }
    StartShow(s.rewarded, AdKind::Rewarded, kRewardedSeconds);
    return true;
}

bool AdNetwork::ShowInterstitial() {
    State& s = *sState;
    if (!IsInterstitialLoaded()) {
        LogInfo("[ads] no interstitial to show");
        return false;
    }
    StartShow(s.interstitial, AdKind::Interstitial, kInterstitialSeconds);
    return true;
}

bool AdNetwork::IsShowing() {
    return sState->showing.has_value();
}

std::optional<AdKind> AdNetwork::Showing() {
    return sState->showing;
}

double AdNetwork::SecondsLeft() {
    return sState->secondsLeft;
}

bool AdNetwork::RewardEarned() {
    return sState->earned;
}

void AdNetwork::Close() {
    if (!sState->showing) return;
    Finish();
}

void AdNetwork::Update(double realSeconds) {
    State& s = *sState;
    if (!s.initialized) return;
    if (s.failedToShowPending) {
        // Cleared before the event, so a handler whose new request fails too sets it again for the
        // next update.
        s.failedToShowPending = false;
        s.rewardedFailedToShow.Invoke();
    }
    if (s.mode == AdMode::Manual) {
        // An empty optional differs from both kinds, so both slots load when nothing shows; during
        // a show only the other kind does.
        if (s.showing != AdKind::Rewarded) Load(s.rewarded, realSeconds);
        if (s.showing != AdKind::Interstitial) Load(s.interstitial, realSeconds);
    }
    if (!s.showing) return;
    if (s.mode == AdMode::Instant) {
        // The reward must come first, since Finish clears the kind on screen and the earned flag.
        if (*s.showing == AdKind::Rewarded) Earn();
        Finish();
        return;
    }
    // Once a rewarded advert is earned this stays at 0, and later updates fall through without
    // raising the reward again until Close.
    if (s.secondsLeft > 0) s.secondsLeft -= realSeconds;
    if (s.secondsLeft > 0) return;
    if (*s.showing == AdKind::Interstitial)
        Finish();
    else if (!s.earned)
        Earn();  // the player closes the overlay themselves afterwards
}

Event<>& AdNetwork::InterstitialClosed() {
    return sState->interstitialClosed;
}
Event<>& AdNetwork::RewardedClosed() {
    return sState->rewardedClosed;
}
Event<>& AdNetwork::UserEarnedReward() {
    return sState->userEarnedReward;
}
Event<>& AdNetwork::RewardedFailedToShow() {
    return sState->rewardedFailedToShow;
}

std::unique_ptr<ModuleState> AdNetwork::NewContextState() {
    return sState.InstallFresh();
}

}  // namespace engine
