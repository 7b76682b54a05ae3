/*
 * Plays a strategy as a series of headless game runs on one data folder and collects how the save
 * grows. PlanSessions turns the strategy into time windows, and RunBalanceSimulation starts one
 * GameRun per window with the clock moved on by the window's start. Inside a run, an end-of-frame
 * hook logs purchases, stamps milestones and takes samples, in that order. Times in the result are
 * the session's start plus the game's own time, so they share one axis across sessions. The
 * purchase log also spans the sessions and is closed once, after the last.
 */
#include "app/tools/BalanceSimulator.h"

#include "app/CommandLine.h"
#include "app/Game.h"
#include "engine/core/Time.h"
#include "engine/platform/App.h"
#include "game/economy/DataMgr.h"
#include "game/economy/EconomyEvents.h"
#include "game/economy/FactoryInfo.h"
#include "game/economy/FactoryMgr.h"
#include "game/economy/UpgradeInfo.h"
#include "game/economy/UpgradeMgr.h"
#include "game/goals/MissionMgr.h"

#include <algorithm>

namespace tools {

namespace {

constexpr double kHour = 3600;
// The idle player looks in every four hours for a minute; the returning one plays ten minutes
// in the morning and ten in the evening.
constexpr double kIdleGap = 4 * kHour;
constexpr double kIdleSession = 60;
constexpr double kReturningGap = 12 * kHour;
constexpr double kReturningSession = 600;

// Sums the levels the upgrade table holds at this moment. The frame hook compares two such sums to
// find research purchases; it and the sampler call this only once DataMgr reports its data ready.
int ResearchLevels() {
    int levels = 0;
    for (const auto& [type, list] : UpgradeMgr::Instance().upgradeDic)
        for (const auto& info : list) levels += info->Level();
    return levels;
}

}  // namespace

std::optional<SimStrategy> SimStrategyByName(std::string_view name) {
    return engine::EnumByName<SimStrategy>(name);
}

std::string_view SimStrategyName(SimStrategy s) {
    return engine::EnumName(s, "?");
}

// Sessions start at fixed multiples of the gap, counted from start to start. Idle over 10 hours
// gives starts at 0, 14400 and 28800 s, 60 s each. Returning over 12.1 hours (43560 s) gives 600 s
// at 0 and only 360 s at 43200, since the last one is cut at the end.
std::vector<SimSession> PlanSessions(SimStrategy strategy, double hours) {
    const double end = hours * kHour;
    std::vector<SimSession> sessions;
    // Must come before the Active case, which would otherwise return a session of zero or negative
    // length.
    if (end <= 0) return sessions;
    if (strategy == SimStrategy::Active) return {{0, end}};
    const double gap = strategy == SimStrategy::Idle ? kIdleGap : kReturningGap;
    const double length = strategy == SimStrategy::Idle ? kIdleSession : kReturningSession;
    for (double start = 0; start < end; start += gap)
        sessions.push_back({start, std::min(length, end - start)});
    return sessions;
}

// The keys are matched as text in NoteMilestones: a key added here needs a condition there, or it
// is never reached.
std::vector<SimMilestone> EmptyMilestones() {
    return {{"first_floor", "first floor bought (floor 2 of world 1)", std::nullopt},
            {"world1_floor8", "floor 8 of world 1 open", std::nullopt},
            {"world2", "world 2 reached", std::nullopt},
            {"first_prestige", "first prestige level bought", std::nullopt},
            {"world5", "world 5 reached", std::nullopt},
            {"prestige36", "36 prestige levels bought (a world's worth)", std::nullopt},
            {"first_rebuild", "first factory rebuilt", std::nullopt},
            {"rebuild5", "5 factory rebuilds", std::nullopt}};
}

// Factory 1 counts as having no open floors while its info cannot be found.
SimProgress ReadProgress() {
    SimProgress p;
    FactoryMgr& factories = FactoryMgr::Instance();
    p.factoriesUnlocked = factories.UnlockedFacCount();
    FactoryInfo* first = factories.GetFactoryInfo(1);
    p.world1FloorsUnlocked = first ? first->UnlockedFloorNum() : 0;
    p.prestigeLevels = MissionMgr::Instance().PrestigeTimes();
    p.factoryLevels = MissionMgr::RebuildTimes();
    return p;
}

// The conditions are independent, so one call can stamp several milestones with the same time.
// Floor counts include the floor open from the start, which is why the first purchase shows as 2.
void NoteMilestones(double time, const SimProgress& p, std::vector<SimMilestone>& out) {
    for (SimMilestone& m : out) {
        // Keeps the first time: the conditions stay true on later frames and would move the stamp
        // forward.
        if (m.reachedAt) continue;
        const bool reached = (m.key == "first_floor" && p.world1FloorsUnlocked >= 2) ||
                             (m.key == "world1_floor8" && p.world1FloorsUnlocked >= 8) ||
                             (m.key == "world2" && p.factoriesUnlocked >= 2) ||
                             (m.key == "world5" && p.factoriesUnlocked >= 5) ||
                             (m.key == "first_prestige" && p.prestigeLevels >= 1) ||
                             (m.key == "prestige36" && p.prestigeLevels >= 36) ||
                             (m.key == "first_rebuild" && p.factoryLevels >= 1) ||
                             (m.key == "rebuild5" && p.factoryLevels >= 5);
        if (reached) m.reachedAt = time;
    }
}

// Compares the stretch since the previous purchase with the longest so far. Purchases at 100, 400
// and 450 s leave 100 to 400 as the longest; of two equal stretches the earlier one stays.
void PurchaseLog::Note(double time, int count) {
    // The frame hook passes the change in research levels every frame, mostly 0. Without this
    // check each such frame would end the stretch.
    if (count <= 0) return;
    if (time - mLast > mLongest.Seconds()) mLongest = {mLast, time};
    mLast = time;
    mCount += count;
}

// The stretch after the last purchase has no purchase to close it: with the last one at 450 s and
// the end at 3600 s, it is 450 to 3600.
void PurchaseLog::Finish(double end) {
    if (end - mLast > mLongest.Seconds()) mLongest = {mLast, end};
}

SimResult RunBalanceSimulation(const SimConfig& config,
                               const std::function<void(const SimSample&)>& progress) {
    SimResult result;
    result.milestones = EmptyMilestones();
    const std::vector<SimSession> sessions = PlanSessions(config.strategy, config.hours);
    for (size_t i = 0; i < sessions.size(); ++i) {
        const SimSession& session = sessions[i];
        LaunchOptions o;
        o.headless = true;
        o.autoplay = true;
        o.autoplayErrands = true;
        // Adverts play out at once and pay: the simulated player watches every one it is offered.
        o.ads = engine::AdMode::Instant;
        o.intro = false;
        o.dt = config.dt;
        o.seconds = session.seconds;
        o.seed = static_cast<int>(config.seed);
        o.clock = static_cast<double>(config.startClock) + session.start;
        o.dataDir = config.dataDir;
        o.logFile = config.logFile;
        o.assetsDir = config.assetsDir;

        GameRun run(o);
        const int number = static_cast<int>(i) + 1;
        double nextSample = 0;
        double lastTime = -1, lastEarned = 0;
        bool sampledOnce = false;
        // Takes a sample when one is due; `last` forces it whatever the interval. The next one is
        // due `sampleEvery` after the sample actually taken, not on a fixed grid.
        auto sample = [&](bool last) {
            // Sampled from the first frame: before the session starts there is nothing to count.
            DataMgr* data = DataMgr::Instance();
            if (!data || !data->IsInited()) return;
            const double now = engine::Time::timeAsDouble();
            if (!last && now + 1e-9 < nextSample && sampledOnce) return;
            nextSample = now + config.sampleEvery;
            FactoryMgr& factories = FactoryMgr::Instance();
            SimSample s;
            s.time = session.start + now;
            s.session = number;
            s.coins = data->KeyCoinProp->Val();
            s.diamonds = data->KeyDiamondProp->Val();
            s.earned = MissionMgr::Instance().TotalEarn();
            // Earnings of 1000 at 30 s and 1600 at 60 s give 20 per second. The first sample of a
            // session reports 0, because `lastEarned` restarts at 0 and the lifetime total would
            // pass for fresh income.
            s.incomePerSec =
                sampledOnce && now > lastTime ? (s.earned - lastEarned) / (now - lastTime) : 0;
            s.baseIncome = factories.IncomeBasePerSec();
            s.factory = factories.CurFactoryID();
            s.factoriesUnlocked = factories.UnlockedFacCount();
            s.floorsUnlocked = factories.UnlockedFloorCount();
            s.researchLevels = ResearchLevels();
            const SimProgress p = ReadProgress();
            s.prestigeLevels = p.prestigeLevels;
            s.factoryLevels = p.factoryLevels;
            s.purchases = result.purchases.Count();
            lastTime = now;
            lastEarned = s.earned;
            sampledOnce = true;
            result.samples.push_back(s);
            if (progress) progress(s);
        };
        // Purchases are heard where they complete, research (which raises no event) by its
        // levels after every frame.
        engine::SubscriptionBag bought;
        // Negative until the purchase events have been subscribed to in this session.
        int researchSeen = -1;
        auto buy = [&](int count) {
            result.purchases.Note(session.start + engine::Time::timeAsDouble(), count);
        };
        engine::Subscription hook = engine::App::AddHook(engine::FramePhase::EndOfFrame, [&] {
            const double now = engine::Time::timeAsDouble();
            DataMgr* data = DataMgr::Instance();
            if (data && data->IsInited()) {
                // Runs once per session, on the first frame with loaded data. Taking the current
                // research sum as the baseline keeps levels bought in earlier sessions from being
                // counted again: a save with 12 levels starts at 12, not 0.
                if (researchSeen < 0) {
                    EconomyEvents& economy = EconomyEvents::Instance();
                    bought += economy.FloorUnlocked.Add([&](FloorInfo&) { buy(1); });
                    // One event can stand for several levels, and each counts as a purchase.
                    bought += economy.AttrUpgraded.Add([&](int levels) { buy(levels); });
                    bought += economy.FactoryUnlocked.Add([&](FactoryInfo&) { buy(1); });
                    bought += economy.FactoryUpgraded.Add([&](FactoryInfo&) { buy(1); });
                    bought += economy.FloorPrestiged.Add([&](FloorInfo&) { buy(1); });
                    researchSeen = ResearchLevels();
                }
                const int research = ResearchLevels();
                buy(research - researchSeen);
                researchSeen = research;
                NoteMilestones(session.start + now, ReadProgress(), result.milestones);
            }
            // Comes after the purchases are noted, so the sample includes this frame's. Half a
            // step of slack catches a final frame whose summed deltas fall just short: with dt
            // 0.05 and 60 s, times from about 59.975 count as the end.
            sample(now + config.dt * 0.5 >= session.seconds);
        });
        const int code = run.Run();
        // Both hold lambdas that refer to locals of this loop pass, so they are dropped before it
        // ends, the hook first.
        hook.Reset();
        bought.Clear();
        // A failed session ends the whole run. Samples and milestones gathered so far stay in the
        // result, `ok` stays false and the last stretch is left open.
        if (code != 0) {
            result.error = "session " + std::to_string(number) + " ended with exit code " +
                           std::to_string(code);
            return result;
        }
        result.playedSeconds += session.seconds;
    }
    // Measured to the planned end, not the last session's, so the closed time after it counts too.
    result.purchases.Finish(config.hours * kHour);
    result.ok = true;
    return result;
}

}  // namespace tools
