/*
 * Pins down the lifetime rules of the singleton kinds and the next-frame queue of CoDelegator.
 * Plain singletons belong to the current EngineContext and end with it, while the component kinds
 * live on scene objects and differ in whether they are created on demand and in what a duplicate
 * does to itself. The CoDelegator tests step frames by hand to separate what runs at once from
 * what waits for the next frame.
 */
#include "framework/core/Singleton.h"
#include "engine/core/Log.h"
#include "framework/core/CoDelegator.h"
#include "framework/core/SingletonMonoBehavior.h"
#include "framework/core/SingletonV2.h"
#include "support/SceneFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::GameObject;

namespace {

class Registry : public Singleton<Registry> {
public:
    int value = 0;
};

class Sound : public SingletonMonoBehavior<Sound> {
    GS_COMPONENT(Sound)
};

class DataHub : public Vornex::Core::SingletonV2<DataHub> {
    GS_COMPONENT(DataHub)
public:
    int inits = 0;

protected:
    // Counting the calls shows which instance was initialised as the singleton: the first gets 1,
    // a later one stays at 0.
    void InitSingleton() override { ++inits; }
};

class Keeper : public Vornex::Core::Singleton<Keeper> {
    GS_COMPONENT(Keeper)
};

using Singletons = testsupport::SceneFixture;

TEST_F(Singletons, PlainSingletonIsCreatedOnFirstReadAndRecreatedAfterDestroy) {
    Registry& a = Registry::Instance();
    a.value = 7;
    EXPECT_EQ(&Registry::Instance(), &a);
    Registry::DestroyInstance();
    EXPECT_EQ(Registry::Instance().value, 0) << "a fresh object after DestroyInstance";
}

// Managers that note when they go. The saver reads the pool as it is built and again as it
// goes, as a manager that saves through another does.
std::vector<std::string> gGone;
class Pool : public Singleton<Pool> {
public:
    ~Pool() { gGone.push_back("Pool"); }
};
class Saver : public Singleton<Saver> {
public:
    // Reading Pool here finishes its construction before Saver's, which makes Pool the older of
    // the two.
    Saver() { Pool::Instance(); }
    ~Saver() {
        gGone.push_back("Saver");
        // Records whether Pool can still be reached while Saver is being destroyed, which holds
        // only if Pool is ended later.
        gGone.push_back(Pool::HasInstance() ? "Pool still there" : "Pool gone");
    }
};

TEST_F(Singletons, TheContextsSessionEndsItsManagersNewestFirst) {
    // The list is global and would otherwise keep entries from an earlier run of these managers.
    gGone.clear();
    {
        engine::EngineContext game;
        Saver::Instance();
        Saver::Instance();  // read again: still the one made
    }
    // Three entries also prove that the second read of Saver made no second object, as that would
    // have added its own lines.
    EXPECT_EQ(gGone, (std::vector<std::string>{"Saver", "Pool still there", "Pool"}));
}

TEST_F(Singletons, EachEngineContextHasItsOwnSessionAndAnInnerOneShadowsTheOuter) {
    Registry::Instance().value = 7;
    {
        engine::EngineContext inner;
        EXPECT_FALSE(Registry::HasInstance()) << "an inner context starts without managers";
        // This 9 belongs to the inner context and goes with it, so the outer 7 is untouched.
        Registry::Instance().value = 9;
    }
    EXPECT_EQ(Registry::Instance().value, 7) << "the outer context's manager comes back";
    NewEngine();
    EXPECT_EQ(Registry::Instance().value, 0) << "a new engine starts with a new manager";
}

TEST_F(Singletons, SceneSingletonIsFoundOrCreatedAndDuplicatesDestroyThemselves) {
    Sound* created = Sound::Instance();
    ASSERT_TRUE(created);
    EXPECT_EQ(created->gameObject()->name(), "Sound");
    EXPECT_EQ(Sound::Instance(), created);

    engine::LogCapture log;
    // A Ref turns false once its object is destroyed, so it can be tested after the frame where a
    // raw pointer could not.
    engine::Ref<GameObject> second = GameObject::Create("Second");
    second->AddComponent<Sound>();
    EXPECT_TRUE(log.Contains("has instance destory Sound"));
    // The duplicate is reported as soon as it is added, but its object is checked after a frame
    // has passed.
    RunFrames(1);
    EXPECT_FALSE(second) << "the duplicate takes its object with it";
    EXPECT_EQ(Sound::Instance(), created);
}

TEST_F(Singletons, SingletonV2KeepsTheFirstAndIsNeverCreatedOnDemand) {
    EXPECT_EQ(DataHub::Instance(), nullptr);
    DataHub* first = GameObject::Create("DataMgr")->AddComponent<DataHub>();
    DataHub* second = GameObject::Create("DataMgr2")->AddComponent<DataHub>();
    EXPECT_EQ(DataHub::Instance(), first);
    EXPECT_EQ(first->inits, 1);
    EXPECT_EQ(second->inits, 0);
    RunFrames(1);
    EXPECT_TRUE(engine::Ref<DataHub>(second)) << "the second stays alive";
    // Destruction is given a frame to take effect before the slot is read again.
    engine::Destroy(first->gameObject());
    RunFrames(1);
    EXPECT_EQ(DataHub::Instance(), nullptr) << "a destroyed instance reads as empty";
    // The slot is empty now, but second does not claim it until it is enabled anew. That path
    // skips InitSingleton, so inits stays 0.
    second->SetEnabled(false);
    second->SetEnabled(true);
    EXPECT_EQ(DataHub::Instance(), second) << "enabling refills an empty slot";
    EXPECT_EQ(second->inits, 0);
}

TEST_F(Singletons, ForcingASecondLiveInstanceIntoTheSlotIsAContractError) {
    DataHub* first = GameObject::Create("DataMgr")->AddComponent<DataHub>();
    DataHub* second = GameObject::Create("DataMgr2")->AddComponent<DataHub>();
    DataHub::SetInstance(first);  // the same one again is fine
    // Clearing the slot first is what permits the switch from first to second; going straight back
    // to first below is the error.
    DataHub::SetInstance(nullptr);
    DataHub::SetInstance(second);
    EXPECT_EQ(DataHub::Instance(), second) << "an emptied slot takes any instance";
    // EXPECT_DEBUG_DEATH demands the death in debug builds only; with NDEBUG the statement is
    // simply executed.
    EXPECT_DEBUG_DEATH(DataHub::SetInstance(first), "SetInstance over a live instance of DataHub");
}

TEST_F(Singletons, AKeptSceneSingletonSurvivesLoadsAndADuplicateTakesItsObjectAway) {
    Keeper* first = GameObject::Create("Keeper")->AddComponent<Keeper>();
    EXPECT_EQ(Keeper::Instance(), first);
    EXPECT_TRUE(first->gameObject()->dontDestroyOnLoad());
    engine::Ref<GameObject> second = GameObject::Create("Keeper2");
    second->AddComponent<Keeper>();
    RunFrames(1);
    EXPECT_FALSE(second) << "a duplicate destroys its object at creation";
    EXPECT_EQ(Keeper::Instance(), first);
}

class CoDelegatorTest : public testsupport::SceneFixture {};

TEST_F(CoDelegatorTest, CreatesItsOwnObjectWhenNoLauncherExists) {
    CoDelegator* runner = CoDelegator::Instance();
    ASSERT_TRUE(runner);
    EXPECT_EQ(runner->gameObject()->name(), "CoDelegator");
}

TEST_F(CoDelegatorTest, NextTickCallsOfOneFrameRunTogetherInOrderNextFrame) {
    std::vector<int> order;
    RunFrames(1);
    // Each lambda copies its own i but shares order by reference, so order has to outlive the
    // frame that runs them.
    for (int i = 1; i <= 3; ++i) CoDelegator::NextTickCall([&order, i] { order.push_back(i); });
    EXPECT_EQ(engine::RoutineRunner::ActiveCount(), 1u) << "one drain routine for the batch";
    EXPECT_TRUE(order.empty());
    RunFrames(1);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST_F(CoDelegatorTest, ActionQueuedDuringTheDrainRunsInTheNextOne) {
    std::vector<std::string> order;
    CoDelegator::NextTickCall([&] {
        order.push_back("first");
        // Queued while the batch is being drained, so it must wait: the first frame gives "first",
        // "second" and the next adds "nested".
        CoDelegator::NextTickCall([&] { order.push_back("nested"); });
    });
    CoDelegator::NextTickCall([&] { order.push_back("second"); });
    RunFrames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
    RunFrames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "nested"}));
}

// Never ends by itself: it counts once per resume, so n tells how many times the routine ran
// before it was stopped.
engine::Routine Counting(int& n) {
    while (true) {
        ++n;
        co_await engine::NextFrame{};
    }
}

TEST_F(CoDelegatorTest, StopsRoutinesByObjectHandleAndName) {
    int a = 0, b = 0, c = 0;
    engine::Routine ra = Counting(a);
    // The id has to be taken before the routine is moved away on the next line.
    engine::RoutineId ida = ra.Id();
    CoDelegator::Coroutine(std::move(ra));
    auto hb = CoDelegator::Coroutine(Counting(b));
    CoDelegator::Coroutine(Counting(c), "Counting");
    CoDelegator::StopCoroutineEx(ida);
    CoDelegator::StopCoroutineEx(hb);
    CoDelegator::StopCoroutineEx("Counting");
    RunFrames(2);
    // Each start counts once, giving 1 + 1 + 1. Had the stops failed, the two frames would have
    // raised the sum to 9.
    EXPECT_EQ(a + b + c, 3) << "each ran only up to its first wait";
}

}  // namespace
