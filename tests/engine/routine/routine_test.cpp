/*
 * Runs coroutines on a component frame by frame and checks when they resume, how they wait for
 * time or for one another, and what ends them. StartCoroutine runs the body up to its first wait,
 * and RunFrames then drives the rest. The bodies write frame numbers or marks into a vector, or
 * count ticks, which the tests compare with worked-out values.
 */
#include "engine/core/Log.h"
#include "engine/routine/Routine.h"
#include "engine/scene/GameObject.h"
#include "support/SceneFixture.h"

#include <gtest/gtest.h>

#include <vector>

using engine::GameObject;
using engine::Routine;

namespace {

class Host : public engine::Component {
    GS_COMPONENT(Host)
};

class RoutineTest : public testsupport::SceneFixture {
protected:
    Host* host = nullptr;
    std::vector<int> log;
    void SetUp() override {
        SceneFixture::SetUp();
        host = GameObject::Create("Host")->AddComponent<Host>();
    }
};

Routine Frames(std::vector<int>& log) {
    log.push_back(engine::Time::frameCount());
    co_await engine::NextFrame{};
    log.push_back(engine::Time::frameCount());
    co_await engine::NextFrame{};
    log.push_back(engine::Time::frameCount());
}

TEST_F(RoutineTest, RunsToFirstWaitThenOnceAFrame) {
    RunFrames(1);  // frame 1
    // The first entry is written inside this call, still in frame 1. Frames 2 and 3 add theirs and
    // end the routine, so frame 4 adds nothing.
    auto h = host->StartCoroutine(Frames(log), "Frames");
    EXPECT_EQ(log, (std::vector<int>{1}));
    RunFrames(3);
    EXPECT_EQ(log, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(h.IsDone());
}

Routine Seconds(std::vector<int>& log, bool real) {
    if (real) co_await engine::WaitRealSeconds{0.5f};
    else co_await engine::WaitSeconds{0.5f};
    log.push_back(engine::Time::frameCount());
}

TEST_F(RoutineTest, WaitsGameOrRealSeconds) {
    engine::Time::SetTimeScale(0.5f);
    host->StartCoroutine(Seconds(log, false));
    host->StartCoroutine(Seconds(log, true));
    // Each frame adds 0.125 s of real time and 0.0625 s of game time. Both are exact in binary, so
    // the sums reach 0.5 without rounding error.
    RunFrames(12, 0.125);
    // Real time reaches 0.5 s at frame 4; game time (half speed) at frame 8.
    EXPECT_EQ(log, (std::vector<int>{4, 8}));
}

Routine Child(std::vector<int>& log) {
    co_await engine::NextFrame{};
    co_await engine::NextFrame{};
    log.push_back(100);
}

Routine Parent(std::vector<int>& log) {
    co_await Child(log);
    log.push_back(200);
}

TEST_F(RoutineTest, AwaitingARoutineWaitsForItsEnd) {
    host->StartCoroutine(Parent(log));
    RunFrames(4);
    EXPECT_EQ(log, (std::vector<int>{100, 200}));
}

Routine Forever(int& ticks) {
    while (true) {
        ++ticks;
        co_await engine::NextFrame{};
    }
}

TEST_F(RoutineTest, StopsByHandleNameIdAndWithItsOwner) {
    int a = 0, b = 0, c = 0, d = 0;
    auto ha = host->StartCoroutine(Forever(a), "A");
    host->StartCoroutine(Forever(b), "B");
    Routine rc = Forever(c);
    // Read before the move below gives the routine away.
    engine::RoutineId idc = rc.Id();
    host->StartCoroutine(std::move(rc));
    Host* other = GameObject::Create("Other")->AddComponent<Host>();
    other->StartCoroutine(Forever(d), "B");
    RunFrames(1);
    host->StopCoroutine(ha);
    host->StopCoroutine("B");
    engine::RoutineRunner::Stop(idc);
    RunFrames(2);
    // One tick at the start and one in the first frame; the two frames after the stop add none.
    // The routine of the other host gets them too and reaches 4.
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(c, 2);
    EXPECT_EQ(d, 4) << "a name stops only the owner's routines";
    other->gameObject()->SetActive(false);
    RunFrames(1);
    EXPECT_EQ(d, 4) << "deactivating the owner ends its routines";
    EXPECT_EQ(engine::RoutineRunner::ActiveCount(), 0u);
}

// Throws after a wait, so the exception arises while frames run and not inside StartCoroutine.
Routine Throws() {
    co_await engine::NextFrame{};
    throw std::runtime_error("boom");
}

TEST_F(RoutineTest, AFailingRoutineIsLoggedAndEnds) {
    engine::LogCapture capture;
    auto h = host->StartCoroutine(Throws(), "Throws");
    RunFrames(2);
    EXPECT_TRUE(h.IsDone());
    EXPECT_TRUE(capture.Contains("Routine Throws failed: boom"));
}

}  // namespace
