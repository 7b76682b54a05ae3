/*
 * Tests the scheduled-event queue by moving game time forward and ticking it. Scheduling only
 * queues an event; a tick runs what is due, ordered by time and then by scheduling order, and
 * returns how many events are still queued. After a run an event is cleaned up and, if it asks for
 * caching, goes back to the pool of its type, unless it has queued itself again. Further tests
 * cover the per-type model slot and the randomised Fuzzy comparisons, which are checked against
 * bounds instead of exact results.
 */
#include "framework/core/Simulation.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "framework/core/Fuzzy.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using Vornex::Schedule::Fuzzy;
using Vornex::Schedule::Simulation;

namespace {

class SimulationTest : public ::testing::Test {
protected:
    // Moves the clock before ticking, so an event due exactly at the new time runs in this frame.
    static void Frame(double dt) {
        engine::Time::BeginFrame(dt);
        Simulation::Tick();
    }
};

TEST_F(SimulationTest, ACallDueNowRunsAtTheNextTickNotAtOnce) {
    int runs = 0;
    auto call = Simulation::ScheduleCall(0);
    // The action can be attached after scheduling because nothing runs before the next tick.
    call->Action = [&] { ++runs; };
    EXPECT_EQ(runs, 0);
    EXPECT_FALSE(call->IsTriggered);
    EXPECT_EQ(Simulation::Tick(), 0);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(call->IsTriggered);
    Simulation::Tick();
    EXPECT_EQ(runs, 1);
}

TEST_F(SimulationTest, ACallWaitsForItsGameTime) {
    std::vector<float> ranAt;
    Simulation::ScheduleCall(1.0f)->Action = [&] { ranAt.push_back(engine::Time::time()); };
    Frame(0.5);
    EXPECT_TRUE(ranAt.empty());
    // Half of the one second has passed, so the call is still waiting. The next half reaches 1.0
    // exactly, and being equal is enough to run.
    EXPECT_EQ(Simulation::QueuedCount(), 1);
    Frame(0.5);
    ASSERT_EQ(ranAt.size(), 1u);
    EXPECT_FLOAT_EQ(ranAt[0], 1.0f);
}

TEST_F(SimulationTest, ACanceledCallNeverRuns) {
    bool ran = false;
    auto call = Simulation::ScheduleCall(0.1f);
    call->Action = [&] { ran = true; };
    call->Cancel();
    // This goes well past the due time of 0.1, so the call is taken off the queue, but without
    // running or being marked as triggered.
    Frame(1);
    EXPECT_FALSE(ran);
    EXPECT_FALSE(call->IsTriggered);
    EXPECT_EQ(Simulation::QueuedCount(), 0);
}

TEST_F(SimulationTest, CallsDueTogetherRunInOneTickInSchedulingOrder) {
    std::string order;
    // Eleven calls share one due time. A priority queue that compared times alone could return
    // such ties in a different order.
    for (char c : std::string("abcdefghijk"))
        Simulation::ScheduleCall(0.5f)->Action = [&order, c] { order.push_back(c); };
    Frame(0.5);
    EXPECT_EQ(order, "abcdefghijk");
}

TEST_F(SimulationTest, EarlierEventsRunFirst) {
    std::string order;
    Simulation::ScheduleCall(0.3f)->Action = [&] { order += "c"; };
    Simulation::ScheduleCall(0.1f)->Action = [&] { order += "a"; };
    Simulation::ScheduleCall(0.2f)->Action = [&] { order += "b"; };
    Frame(1);
    EXPECT_EQ(order, "abc");
}

TEST_F(SimulationTest, EventsQueuedWhileTickingRunInTheSameTickWhenDue) {
    std::string order;
    // The nested call with delay 0 is already due and runs within this tick, while the one with
    // delay 1 stays behind. That is why the tick returns 1 and the text ends at "ab".
    Simulation::ScheduleCall(0)->Action = [&] {
        order += "a";
        Simulation::ScheduleCall(0)->Action = [&] { order += "b"; };
        Simulation::ScheduleCall(1)->Action = [&] { order += "c"; };
    };
    EXPECT_EQ(Simulation::Tick(), 1);
    EXPECT_EQ(order, "ab");
}

TEST_F(SimulationTest, TickOnAnEmptyQueueReturnsZero) {
    EXPECT_EQ(Simulation::Tick(), 0);
}

TEST_F(SimulationTest, AFailingActionEndsTheTickAndLeavesTheRestQueued) {
    engine::LogCapture log;
    int later = 0;
    Simulation::ScheduleCall(0)->Action = [] { throw std::runtime_error("boom"); };
    Simulation::ScheduleCall(0)->Action = [&] { ++later; };
    // The exception is logged, not passed on to the caller. The failed event has left the queue,
    // so the count of 1 is the second call, which the next tick runs.
    EXPECT_EQ(Simulation::Tick(), 1);
    EXPECT_EQ(later, 0);
    EXPECT_TRUE(log.Contains("boom"));
    Simulation::Tick();
    EXPECT_EQ(later, 1);
}

// Counts its runs and clean-ups; reschedules itself while `repeats` is positive.
struct Repeater : Simulation::Event<Repeater> {
    int runs = 0, cleanups = 0, repeats = 0;
    void Execute() override {
        ++runs;
        // With repeats at 1, the first run sees 1 and queues another run one second later; the
        // second sees 0 and lets the event finish.
        if (repeats-- > 0) Simulation::Reschedule(*this, 1.0f);
    }
    void Cleanup() override { ++cleanups; }
};

TEST_F(SimulationTest, AnEventThatReschedulesItselfRunsAgainAndIsNotPooledMeanwhile) {
    auto event = Simulation::Schedule<Repeater>(0);
    event->ShouldCache = true;
    event->repeats = 1;
    Frame(0);
    EXPECT_EQ(event->runs, 1);
    EXPECT_EQ(event->cleanups, 0);
    // The test still holds `event`, so a newly allocated object cannot share its address and the
    // comparison is reliable.
    EXPECT_NE(Simulation::New<Repeater>(), event) << "still queued, so not in the pool";
    Frame(1);
    EXPECT_EQ(event->runs, 2);
    // Clean-up belongs to the end of the event's life, not to each run: two runs, one clean-up.
    EXPECT_EQ(event->cleanups, 1);
    EXPECT_EQ(Simulation::New<Repeater>(), event) << "done and cached";
}

struct Pooled : Simulation::Event<Pooled> {
    void Execute() override {}
};

TEST_F(SimulationTest, OnlyCachedEventsReturnToTheirPool) {
    auto first = Simulation::Schedule<Pooled>(0);  // the pool's spare
    auto dropped = Simulation::Schedule<Pooled>(0);
    // Only `first` asks to be cached. Both pointers are kept to the end, so neither address can be
    // reused and mistaken for a pooled event.
    first->ShouldCache = true;
    Simulation::Tick();
    EXPECT_EQ(Simulation::New<Pooled>(), first);
    EXPECT_NE(Simulation::New<Pooled>(), dropped);
}

struct Unpooled : Simulation::Event<Unpooled> {
    bool ran = false;
    void Execute() override { ran = true; }
};

TEST_F(SimulationTest, ACachedEventOfATypeWithoutPoolIsDroppedWithAnError) {
    engine::LogCapture log;
    // Made directly, not through Schedule or New, so no pool has been set up for this type.
    auto event = std::make_shared<Unpooled>();
    event->ShouldCache = true;
    ASSERT_EQ(Simulation::Reschedule(*event, 0), event);
    Simulation::Tick();
    EXPECT_TRUE(event->ran);
    EXPECT_TRUE(log.Contains("No Pool for: ")) << "logged once the event has run";
    EXPECT_TRUE(log.Contains("Unpooled"));
}

TEST_F(SimulationTest, RescheduleOfAnEventNotOwnedBySharedPointerIsRefused) {
    engine::LogCapture log;
    // An object on the stack has no shared owner from which the queue could take a reference. The
    // call returns null, logs one error and queues nothing.
    Unpooled local;
    EXPECT_EQ(Simulation::Reschedule(local, 0), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_EQ(Simulation::QueuedCount(), 0);
}

TEST_F(SimulationTest, CallWithArgsPassesItsArgumentsAndTheTypeHookSeesIt) {
    using Add = Simulation::CallWithArgs<void(int, const std::string&)>;
    std::string seen;
    int hooked = 0;
    // The hook is static and belongs to the event type, not to one call. It reads the stored
    // arguments and adds the first, 7.
    Add::OnExecute = [&](Add& e) { hooked += std::get<0>(e.args); };
    auto call = Simulation::Schedule<Add>(0);
    call->Action = [&](int n, const std::string& s) { seen = s + std::to_string(n); };
    call->args = {7, "x"};
    Simulation::Tick();
    // The hook captures a local by reference, so it has to be removed before the test returns.
    Add::OnExecute = nullptr;
    EXPECT_EQ(seen, "x7");
    EXPECT_EQ(hooked, 7);
    EXPECT_FALSE(call->Action) << "cleaned up after running";
}

struct Model {
    int value = 1;
};

TEST_F(SimulationTest, ModelsAreCreatedOnFirstUseAndCanBeReplacedOrDestroyed) {
    ASSERT_NE(Simulation::GetModel<Model>(), nullptr);
    EXPECT_EQ(Simulation::GetModel<Model>()->value, 1);
    auto replacement = std::make_unique<Model>();
    replacement->value = 5;
    // Ownership moves into the slot, replacing the model that the first read created.
    Simulation::SetModel(std::move(replacement));
    EXPECT_EQ(Simulation::GetModel<Model>()->value, 5);
    Simulation::DestroyModel<Model>();
    // After being destroyed the slot reads as null; the read does not create another model.
    EXPECT_EQ(Simulation::GetModel<Model>(), nullptr);
}

TEST(Fuzzy, ComparisonsAreCertainOnTheirOwnSide) {
    // A fixed seed makes the random draws repeatable, and the loop tries twenty of them.
    engine::Random::InitState(3);
    for (int i = 0; i < 20; ++i) {
        EXPECT_TRUE(Fuzzy::ValueLessThan(1, 2, 0.1f));
        EXPECT_TRUE(Fuzzy::ValueGreaterThan(2, 2, 0.1f));
        // Far beyond the fuzz the chance is nil.
        EXPECT_FALSE(Fuzzy::ValueLessThan(10, 2, 0.1f));
        EXPECT_FALSE(Fuzzy::ValueGreaterThan(-10, 2, 0.1f));
        // A fuzz of 0.1 allows a tenth of the value either way: 100 may become anything from 90 to
        // 110.
        float v = Fuzzy::Value(100, 0.1f);
        EXPECT_GE(v, 90);
        EXPECT_LE(v, 110);
    }
    // The allowed distance is a fraction of the test value. With 100 and 0.1 it is 10, so 105 is
    // near while 111 and 89, both 11 away, are not.
    struct {
        float value, test, fuzz;
        bool near;
    } cases[] = {{100, 100, 0.01f, true},
                 {105, 100, 0.1f, true},
                 {111, 100, 0.1f, false},
                 {89, 100, 0.1f, false}};
    for (const auto& c : cases) EXPECT_EQ(Fuzzy::ValueNear(c.value, c.test, c.fuzz), c.near);
}

}  // namespace
