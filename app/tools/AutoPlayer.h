#pragma once
// A bot that plays like a careful player (--autoplay): it walks into the cash piles, stands on
// the cheapest pad it can afford (keeping the price of the next floor in hand while that floor
// is affordable, because opening a floor makes the gate dearer), and moves on once the purchase
// is done. A floor's prestige comes once every floor is open and at level 10, when the step pays
// back soon enough and sooner than saving for the next world. It looks at the scene (objects by
// tag, positions) and the models (prices, balance) to decide, and acts only through the joystick: a
// thumb pressed on the joystick's area and tilted towards the target, fed as pointer events through
// the engine's input like a mouse. The same seed, scene and frame deltas give the same run.
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/scene/Object.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

class FactoryInfo;
class FloorInfo;
class FlyRewardView;
class SpendCoinAttr;

namespace engine {
class GameObject;
}

namespace tools {

class AutoPlayer {
public:
    explicit AutoPlayer(uint32_t seed);
    ~AutoPlayer();
    AutoPlayer(const AutoPlayer&) = delete;
    AutoPlayer& operator=(const AutoPlayer&) = delete;

    /// Also taps the next world's unlock, rebuilds a finished world and buys research it can
    /// afford (the long simulations); off, it only walks: piles and pads.
    void SetErrands(bool on) { mErrands = on; }

    /// Plays from the app loop's input phase until stopped.
    void Start();
    void Stop();
    /// One decision and the pointer events for it (the input-phase hook calls this).
    void Update();

    /// Something a pad sells, as the bot sees it.
    struct Pad {
        engine::Ref<engine::GameObject> go;
        engine::Vector3 position{0};
        double remaining = 0;  // coins still to pay
        bool opensFloor = false;
        bool levelsFloor = false;
        /// Sells the floor's prestige; `payback` is the seconds of the floor's base income the
        /// whole step (the prestige and the levels again at twice the price) takes to earn back.
        bool prestige = false;
        double payback = 0;
        FloorInfo* floor = nullptr;
        SpendCoinAttr* attr = nullptr;
        int64_t progress = 0;  // changes when the purchase completes
    };
    /// The pads of the current factory with something left to buy, in scene order.
    static std::vector<Pad> FindPads();
    /// The longest payback of a prestige the bot takes: two hours of base income, about an
    /// hour of what the robots really bring.
    static constexpr double kPrestigePayback = 7200;
    /// The pad a careful player pays next with `coins` in hand, or -1. `saveSeconds` is how
    /// long saving for the next world takes at today's base income (infinite with no world left
    /// to open, 0 while its price is in hand); a prestige that pays back later waits.
    static int ChoosePad(const std::vector<Pad>& pads, double coins, const engine::Vector3& from,
                         double saveSeconds = std::numeric_limits<double>::infinity());
    /// How long saving for the next world's price takes at today's base income.
    static double SecondsToNextWorld(double coins);
    /// The same for the rebuild of the current world: infinite while a floor is still locked or
    /// the world is at its last level, 0 once the price is in hand.
    static double SecondsToRebuild(double coins);
    /// The rebuild of the finished world earns its price back before any of the pads would.
    static bool RebuildPaysBackFirst(FactoryInfo& factory, const std::vector<Pad>& pads);

    // What it is doing, for the log and for tests.
    enum class Goal { Idle, Cash, Pad, Wander, StepOff };
    Goal goal() const { return mGoal; }
    int purchases() const { return mPurchases; }
    bool thumbDown() const { return mThumb != Thumb::Up; }

private:
    // ---- Thumb on the joystick ----
    void Steer(engine::Vector3 worldDirection);
    void LetGo();

    // ---- Errands on the interface: the next world, research ----
    /// Taps what a careful player taps between walks; true while an errand holds the thumb.
    bool RunErrands(double now);
    bool ResearchStep(double now);
    /// Opens the rebuild of the current world once it is held and pays back first; its window's
    /// confirm is then taken like an offer.
    bool RebuildStep();
    /// Moves to the world before a world that has no rebuild left, every floor at level 10 and
    /// no world ahead to open.
    bool BackFromFinishedWorld();
    /// Taps the advert offer of an offer window once; false when there is none to take.
    bool TakeOffer(const std::string& window);

    // ---- Decisions ----
    void Plan(const engine::Vector3& at);
    void Follow(const engine::Vector3& at);
    bool PadStillThere(Pad& pad) const;
    /// The centre of the prestige pad the avatar stands on, when it is not the one the bot
    /// means to pay.
    std::optional<engine::Vector3> UnchosenPrestigePadUnderfoot() const;
    /// Lets go of the joystick, or walks off a prestige pad it did not choose.
    void Rest();
    float Random01();

    std::mt19937 mRandom;
    engine::Subscription mHook;

    enum class Thumb { Up, Pressing, Down };
    Thumb mThumb = Thumb::Up;
    engine::Vector2 mAnchor{0, 0};
    engine::Vector2 mThumbAt{0, 0};

    Goal mGoal = Goal::Idle;
    engine::Vector3 mTarget{0};
    engine::Ref<engine::GameObject> mTargetObject;
    Pad mPad;
    double mGoalSince = 0;
    double mPadPaidSince = 0;
    double mPadRemainingSeen = 0;
    /// Since when an affordable pad has waited behind nearer piles.
    double mPadPassedOverSince = 0;
    // Stuck detection: where the avatar was when the last check began.
    engine::Vector3 mCheckFrom{0};
    double mCheckSince = 0;
    double mDetourUntil = 0;
    engine::Vector3 mDetour{0};
    // Pads that would not take coins are left alone for a while.
    std::vector<std::pair<engine::Ref<engine::GameObject>, double>> mShunned;
    double mNextPlan = 0;
    /// A closed window still plays its closing animation and catches presses until then.
    double mResumeAt = 0;
    bool mErrands = false;
    std::string mOfferTaken;  // the offer window whose advert was last taken
    std::string mTopWindow;   // the window on top, and since when
    double mTopSince = 0;
    double mNextErrand = 0;
    engine::Ref<FlyRewardView> mDrone;
    double mNextDroneSearch = 0;
    // Research: the window is opened, levels are bought while a row takes the coins, then closed.
    enum class Research { Idle, Opening, Buying };
    Research mResearch = Research::Idle;
    double mResearchSince = 0;
    int mPurchases = 0;
};

}  // namespace tools
