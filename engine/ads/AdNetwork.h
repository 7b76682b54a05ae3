#pragma once
// The advert network the publisher's bundle talks to. No network is packaged for a desktop
// build, so this one is simulated: rewarded adverts and interstitials load a moment after start
// and after each show, a show puts a full-screen overlay over the game (see AdOverlay), and the
// network raises its four events on the main thread, from its own frame update, never inside
// the call that asked for the show.
#include "engine/core/EngineState.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Event.h"

#include <memory>
#include <optional>
#include <string_view>

namespace engine {

/// How the simulated network behaves. Manual is what a player sees; the others serve tests and
/// bots, which cannot sit through a countdown or must see the "not loaded" paths.
enum class AdMode {
    Manual,   // adverts load after a delay and show as the overlay with its countdown
    Instant,  // always loaded; a show completes (reward, then close) in the next frame
    Never,    // nothing ever loads
};

/// The names the command line and the logs use.
template <>
struct EnumTraits<AdMode> {
    static constexpr EnumMember<AdMode> Members[] = {
        {"manual", AdMode::Manual}, {"instant", AdMode::Instant}, {"never", AdMode::Never}};
};

enum class AdKind { Rewarded, Interstitial };

class AdNetwork {
public:
    /// Seconds (real time) an advert takes to load, at start and after each show.
    static constexpr double kLoadSeconds = 1.0;
    /// Seconds a rewarded advert plays before the reward is earned.
    static constexpr double kRewardedSeconds = 5.0;
    /// Seconds an interstitial stays on screen.
    static constexpr double kInterstitialSeconds = 2.0;

    static std::optional<AdMode> ParseMode(std::string_view text);
    static std::string_view ModeName(AdMode mode);
    /// Chosen before Init (the game passes its --ads option, manual unless told otherwise);
    /// Never until set. A later change applies to the loads that follow.
    static void SetMode(AdMode mode);
    static AdMode Mode();

    /// Starts loading both kinds and creates the object whose frame update drives the network
    /// (and draws the overlay). A second call does nothing.
    static void Init();
    static bool IsInitialized();

    static bool IsRewardedLoaded();
    static bool IsInterstitialLoaded();
    /// Shows the loaded rewarded advert. Without one, the failed-to-show event follows in the
    /// next update and false is returned.
    static bool ShowRewarded();
    /// Shows the loaded interstitial; false (and nothing shown) without one.
    static bool ShowInterstitial();

    /// An advert is on screen.
    static bool IsShowing();
    static std::optional<AdKind> Showing();
    /// Real seconds left of the advert on screen; 0 once a rewarded one has been earned.
    static double SecondsLeft();
    /// The reward of the rewarded advert on screen has been earned.
    static bool RewardEarned();
    /// The player closes the advert on screen (its close button). Before a rewarded advert has
    /// run its course this forfeits the reward.
    static void Close();

    /// Advances loads and the advert on screen by real seconds and raises due events.
    static void Update(double realSeconds);

    static Event<>& InterstitialClosed();
    static Event<>& RewardedClosed();
    static Event<>& UserEarnedReward();
    static Event<>& RewardedFailedToShow();

    static std::unique_ptr<ModuleState> NewContextState();
};

}  // namespace engine
