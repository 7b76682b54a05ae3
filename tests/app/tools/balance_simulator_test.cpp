/*
 * Checks the balance simulator's parts with plain values and then runs it once from end to end.
 * The first four tests cover the session plan, the strategy names, the milestone times and the log
 * of purchases. The last one simulates the idle strategy in a temporary folder and compares two
 * neighbouring samples of its result.
 */
#include "app/tools/BalanceSimulator.h"
#include "support/ScopedTempDir.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tools {
namespace {

struct PlanCase {
    SimStrategy strategy;
    double hours;
    std::vector<SimSession> sessions;
};

TEST(BalanceSimulator, SessionsFollowEachStrategyAndStopAtTheEnd) {
    // The plan ends with the simulated time, cutting a session that would run past it. At 4.01
    // hours the end is 14436 s, so the idle session starting at 14400 s gets 36 s instead of 60.
    const std::vector<PlanCase> cases = {
        {SimStrategy::Active, 8, {{0, 8 * 3600}}},
        {SimStrategy::Idle, 8, {{0, 60}, {4 * 3600, 60}}},
        {SimStrategy::Idle, 4.01, {{0, 60}, {4 * 3600, 36}}},
        {SimStrategy::Returning, 30, {{0, 600}, {12 * 3600, 600}, {24 * 3600, 600}}},
        {SimStrategy::Returning, 0.05, {{0, 180}}},
        {SimStrategy::Active, 0, {}},
    };
    for (const PlanCase& c : cases) {
        SCOPED_TRACE(std::string(SimStrategyName(c.strategy)) + " " + std::to_string(c.hours));
        const auto plan = PlanSessions(c.strategy, c.hours);
        // The sizes must agree before the loop below indexes both lists with one counter.
        ASSERT_EQ(plan.size(), c.sessions.size());
        for (size_t i = 0; i < plan.size(); ++i) {
            EXPECT_DOUBLE_EQ(plan[i].start, c.sessions[i].start);
            EXPECT_NEAR(plan[i].seconds, c.sessions[i].seconds, 1e-6);
        }
    }
}

TEST(BalanceSimulator, StrategyNamesRoundTrip) {
    for (SimStrategy s : {SimStrategy::Active, SimStrategy::Idle, SimStrategy::Returning})
        EXPECT_EQ(SimStrategyByName(SimStrategyName(s)), s);
    EXPECT_FALSE(SimStrategyByName("Active"));
    EXPECT_FALSE(SimStrategyByName(""));
}

TEST(BalanceSimulator, AMilestoneKeepsTheFirstTimeItWasSeen) {
    auto milestones = EmptyMilestones();
    SimProgress p;
    p.factoriesUnlocked = 1;
    p.world1FloorsUnlocked = 1;
    // One factory and one floor are where a game starts, so they reach no milestone.
    NoteMilestones(10, p, milestones);
    for (const auto& m : milestones) EXPECT_FALSE(m.reachedAt) << m.key;
    p.world1FloorsUnlocked = 2;
    NoteMilestones(70.35, p, milestones);
    p.factoriesUnlocked = 2;
    p.world1FloorsUnlocked = 8;
    NoteMilestones(900, p, milestones);
    // The same progress seen again later must not move a time: world2 stays at 900.
    NoteMilestones(1000, p, milestones);
    // One step can pass several marks at once: 36 levels set first_prestige and prestige36
    // together.
    p.prestigeLevels = 36;
    p.factoryLevels = 1;
    NoteMilestones(2000, p, milestones);
    auto at = [&](const std::string& key) {
        for (const auto& m : milestones)
            if (m.key == key) return m.reachedAt;
        // Without this failure a mistyped key would return an empty optional and satisfy the
        // EXPECT_FALSE checks.
        ADD_FAILURE() << "no milestone " << key;
        return std::optional<double>();
    };
    EXPECT_EQ(at("first_floor"), 70.35);
    EXPECT_EQ(at("world1_floor8"), 900);
    EXPECT_EQ(at("world2"), 900);
    EXPECT_FALSE(at("world5"));
    EXPECT_EQ(at("first_prestige"), 2000);
    EXPECT_EQ(at("prestige36"), 2000);
    EXPECT_EQ(at("first_rebuild"), 2000);
    EXPECT_FALSE(at("rebuild5"));
}

TEST(BalanceSimulator, TheLongestStretchWithoutAPurchaseRunsFromPurchaseToPurchase) {
    struct Case {
        const char* name;
        std::vector<double> purchases;
        double end;
        SimStretch longest;
        int count;
    };
    const std::vector<Case> cases = {
        {"nothing bought", {}, 500, {0, 500}, 0},
        {"the wait for the first", {300, 350}, 400, {0, 300}, 2},
        {"between two", {10, 20, 400, 410}, 500, {20, 400}, 4},
        {"after the last", {10, 20}, 900, {20, 900}, 2},
        {"two at once", {100, 100, 150}, 160, {0, 100}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PurchaseLog log;
        for (double t : c.purchases) log.Note(t);
        log.Note(50, 0);  // nothing completed: no purchase
        // The end time enters here, so the stretch after the last purchase can be measured:
        // purchases at 10 and 20 with the end at 900 give 20 to 900.
        log.Finish(c.end);
        EXPECT_EQ(log.Count(), c.count);
        EXPECT_DOUBLE_EQ(log.Longest().from, c.longest.from);
        EXPECT_DOUBLE_EQ(log.Longest().to, c.longest.to);
    }
}

// The idle player's second session opens on the welcome-back window: the bot waits for it to
// stand, watches its advert and is paid twice the earnings of the capped absence.
TEST(BalanceSimulator, TheIdlePlayerComesBackToTheOfflineAdvertAndIsPaidForIt) {
    gs::test::ScopedTempDir dir;
    SimConfig config;
    config.strategy = SimStrategy::Idle;
    // The second idle session starts at four hours, which leaves it 40 s.
    config.hours = 4 + 40.0 / 3600;
    config.dataDir = (dir.Path() / "save").string();
    const SimResult result = RunBalanceSimulation(config);
    ASSERT_TRUE(result.ok) << result.error;
    const auto second = std::find_if(result.samples.begin(), result.samples.end(),
                                     [](const SimSample& s) { return s.session == 2; });
    ASSERT_NE(second, result.samples.end());
    // The next sample must exist too, because the payment is read as the difference between the
    // two.
    ASSERT_NE(second + 1, result.samples.end());
    // With a base income of 5 the advert must bring at least 2 * 300 * 5 = 3000.
    const double advert = 2 * 300 * second->baseIncome;
    EXPECT_GE((second + 1)->earned - second->earned, advert);
}

}  // namespace
}  // namespace tools
