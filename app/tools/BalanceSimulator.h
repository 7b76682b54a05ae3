#pragma once
// Plays the real game headless with the bot for hours of simulated time, the way a kind of
// player would use it, and records how the save grows: the balance report's data
// (`gearstack simulate`, docs/balancing.md).
//
// A strategy is a list of sessions on one data folder. Between two sessions the game is closed
// and the wall clock moves on, so the next start credits offline earnings exactly as a player's
// phone would.
#include "engine/core/EnumNames.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tools {

enum class SimStrategy {
    Active,     // plays all the time
    Idle,       // opens the game for a minute every few hours
    Returning,  // plays ten minutes twice a day
};

}  // namespace tools

/// The names `--strategy` takes and the report prints.
template <>
struct engine::EnumTraits<tools::SimStrategy> {
    static constexpr EnumMember<tools::SimStrategy> Members[] = {
        {"active", tools::SimStrategy::Active},
        {"idle", tools::SimStrategy::Idle},
        {"returning", tools::SimStrategy::Returning}};
};

namespace tools {

std::optional<SimStrategy> SimStrategyByName(std::string_view name);
std::string_view SimStrategyName(SimStrategy s);

struct SimSession {
    double start = 0;    // simulated seconds since the first start
    double seconds = 0;  // how long the game stays open
};
/// The sessions of `hours` of a strategy, in time order, none past the end.
std::vector<SimSession> PlanSessions(SimStrategy strategy, double hours);

/// The save as it stood at one moment.
struct SimSample {
    double time = 0;  // simulated seconds since the first start
    int session = 0;  // 1-based; the first sample of a session is taken at its start
    double coins = 0;
    double diamonds = 0;
    double earned = 0;        // lifetime earnings
    double incomePerSec = 0;  // earnings per second since the previous sample of the session
    double baseIncome = 0;    // the reference income every reward scales with
    int factory = 0;          // the current factory
    int factoriesUnlocked = 0;
    int floorsUnlocked = 0;  // over every factory
    int researchLevels = 0;  // summed over every research entry
    int prestigeLevels = 0;  // bought over the game's life
    int factoryLevels = 0;   // summed over every factory: the rebuilds
    int purchases = 0;       // completed so far in the run
};

struct SimMilestone {
    std::string key;   // "first_floor", "world1_floor8", "world2", "first_rebuild", …
    std::string name;  // for people
    std::optional<double> reachedAt;  // simulated seconds, or none within the run
};
/// The milestones in the order a player meets them, none reached.
std::vector<SimMilestone> EmptyMilestones();

/// What the milestones are judged on. Read after every frame, not with the samples: a
/// milestone is stamped when it happens, not up to a sample step later.
struct SimProgress {
    int world1FloorsUnlocked = 0;
    int factoriesUnlocked = 0;
    int prestigeLevels = 0;  // bought over the game's life
    int factoryLevels = 0;   // summed over every factory
};
SimProgress ReadProgress();
/// Marks what `p` shows reached for the first time, at `time`.
void NoteMilestones(double time, const SimProgress& p, std::vector<SimMilestone>& out);

/// A stretch of simulated time, in seconds since the first start.
struct SimStretch {
    double from = 0;
    double to = 0;
    double Seconds() const { return to - from; }
};

/// The purchases a run completes (a floor opened or levelled, a gate level, research, a world,
/// a prestige, a rebuild) and the longest stretch without one: a player with nothing to buy
/// for long has run out of goals, whether the game is open or closed meanwhile.
class PurchaseLog {
public:
    /// `count` purchases completed at `time`; times never go back.
    void Note(double time, int count = 1);
    /// Closes the last stretch at the end of the run.
    void Finish(double end);
    int Count() const { return mCount; }
    /// From the first start (or a purchase) to the next purchase (or the end), the longest.
    SimStretch Longest() const { return mLongest; }

private:
    int mCount = 0;
    double mLast = 0;
    SimStretch mLongest;
};

struct SimConfig {
    SimStrategy strategy = SimStrategy::Active;
    double hours = 1;
    uint32_t seed = 1;
    std::string dataDir;  // the save folder (fresh: the caller empties it)
    std::string logFile;  // empty: no log file
    std::string assetsDir;
    double dt = 0.05;                 // 20 Hz logic
    double sampleEvery = 30;          // simulated seconds between samples within a session
    int64_t startClock = 1798761600;  // 2027-01-01 00:00 UTC: the same calendar every run
};

struct SimResult {
    bool ok = false;
    std::string error;
    std::vector<SimSample> samples;
    std::vector<SimMilestone> milestones;
    PurchaseLog purchases;
    double playedSeconds = 0;
};

/// Runs every session of the strategy. `progress` hears the simulated time after each sample.
SimResult RunBalanceSimulation(const SimConfig& config,
                               const std::function<void(const SimSample&)>& progress = {});

}  // namespace tools
