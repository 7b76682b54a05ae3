/*
 * Checks that engine contexts nest: constructing one gives the engine's static systems a fresh
 * state, and destroying it brings the enclosing state back. Time, PlayerPrefs, RoutineRunner and
 * the others are reached through static calls that act on the current context, so the tests need
 * no handle to it. Each inner context lives in its own block, and the closing brace is the
 * teardown under test. What happens during that teardown is written to variables declared outside
 * the block and checked after it.
 */
#include "engine/platform/EngineContext.h"

#include "engine/core/EngineState.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "engine/platform/App.h"
#include "engine/routine/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::EngineContext;

// What the engine looks like from inside, written down when the component goes.
struct Seen {
    // Neither -1 can be mistaken for the expected 2 and 3, so an OnDestroy that never ran fails
    // the checks.
    int frame = -1;
    int stored = -1;
    size_t routines = 0;
};

class Witness : public engine::Component {
    GS_COMPONENT(Witness)
public:
    Seen* seen = nullptr;
    void OnDestroy() override {
        *seen = {engine::Time::frameCount(), engine::PlayerPrefs::GetInt("k", -1),
                 engine::RoutineRunner::ActiveCount()};
    }
};

// Has no exit, so it stays in the runner's active count until something stops it from outside.
engine::Routine Forever(int* steps) {
    for (;;) {
        ++*steps;
        co_await engine::NextFrame{};
    }
}

TEST(EngineContext, AnInnerContextStartsFreshAndTheOuterComesBackUnchanged) {
    engine::Time::BeginFrame(0.5);
    engine::WallClock::Set(1000);
    engine::PlayerPrefs::SetInt("k", 7);
    engine::GameObject::Create("Outer");
    engine::App::Enable(engine::EngineSystem::Physics);
    int outerSteps = 0;
    engine::RoutineRunner::Start({}, Forever(&outerSteps));
    {
        EngineContext inner;
        EXPECT_EQ(engine::Time::frameCount(), 0);
        EXPECT_FALSE(engine::WallClock::IsSet());
        EXPECT_FALSE(engine::PlayerPrefs::HasKey("k"));
        EXPECT_EQ(engine::SceneManager::ObjectCount(), 0u);
        EXPECT_FALSE(engine::App::IsEnabled(engine::EngineSystem::Physics));
        EXPECT_EQ(engine::RoutineRunner::ActiveCount(), 0u);
        // Changes the same systems with other values, so a leak outwards would show: k would read
        // 9 instead of 7, and the time would no longer be 0.5.
        engine::Time::BeginFrame(0.1);
        engine::PlayerPrefs::SetInt("k", 9);
        engine::GameObject::Create("Inner");
    }
    EXPECT_EQ(engine::Time::frameCount(), 1);
    EXPECT_FLOAT_EQ(engine::Time::time(), 0.5f);
    EXPECT_TRUE(engine::WallClock::IsSet());
    EXPECT_EQ(engine::PlayerPrefs::GetInt("k"), 7);
    EXPECT_EQ(engine::SceneManager::ObjectCount(), 1u);
    EXPECT_NE(engine::GameObject::Find("Outer"), nullptr);
    EXPECT_TRUE(engine::App::IsEnabled(engine::EngineSystem::Physics));
    EXPECT_EQ(engine::RoutineRunner::ActiveCount(), 1u);
}

TEST(EngineContext, TheSceneGoesFirstWhileTheContextsSystemsAreStillThere) {
    Seen seen;
    int steps = 0;
    {
        EngineContext engine;
        engine::Time::BeginFrame(0.1);
        engine::Time::BeginFrame(0.1);
        engine::PlayerPrefs::SetInt("k", 3);
        engine::RoutineRunner::Start({}, Forever(&steps));
        engine::GameObject::Create("Witness")->AddComponent<Witness>()->seen = &seen;
    }
    EXPECT_EQ(seen.frame, 2) << "the dying context's clock, not the outer one";
    EXPECT_EQ(seen.stored, 3) << "its store too";
    EXPECT_EQ(seen.routines, 1u) << "routines stop after the scene";
    EXPECT_EQ(engine::RoutineRunner::ActiveCount(), 0u);
}

TEST(EngineContext, TeardownsRunNewestFirstAndOncePerContextForAMark) {
    std::vector<std::string> order;
    engine::context::Mark mark;
    int slotEmptied = 0;
    {
        EngineContext engine;
        // Callbacks run newest first, and one registered by a running callback becomes the newest:
        // second runs and adds late, late runs next, then first.
        engine::context::AtEnd([&] { order.push_back("first"); });
        engine::context::AtEnd([&] {
            order.push_back("second");
            // Registered while the context ends: still run before it is gone.
            engine::context::AtEnd([&] { order.push_back("late"); });
        });
        // Three registrations under one mark come to a single run, so the counter ends at 1, not
        // 3. The mark is declared outside the block because the next context uses it again.
        for (int i = 0; i < 3; ++i) engine::context::AtEndOnce(mark, [&] { ++slotEmptied; });
    }
    EXPECT_EQ(order, (std::vector<std::string>{"second", "late", "first"}));
    EXPECT_EQ(slotEmptied, 1);
    {
        EngineContext next;
        engine::context::AtEndOnce(mark, [&] { ++slotEmptied; });
    }
    EXPECT_EQ(slotEmptied, 2) << "a slot filled again in a new context is emptied again";
}

}  // namespace
