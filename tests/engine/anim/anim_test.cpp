/*
 * Tests the two animation components by stepping frames and reading the result. An animator holds
 * integer parameters and a state clock that restarts when a parameter changes. A timeline player
 * moves its targets between key poses, keeps activation objects on during playback and signals
 * when it reaches its end. The timeline tests share a two-second timeline built in SetUp, and the
 * last test loads both components from a prefab.
 */
#include "engine/anim/Animator.h"
#include "engine/anim/TimelinePlayer.h"
#include "engine/core/Log.h"
#include "engine/platform/EngineComponents.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Prefab.h"
#include "support/SceneFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Vector3;

class AnimTest : public testsupport::SceneFixture {};

TEST_F(AnimTest, AnimatorKeepsParametersAndRunsItsClockAtItsSpeed) {
    auto* animator = engine::GameObject::Create("Robot")->AddComponent<engine::Animator>();
    std::vector<std::pair<std::string, int>> changes;
    animator->ParameterChanged.AddPermanent(
        [&](const std::string& n, int v) { changes.emplace_back(n, v); });

    // Reading an unknown parameter gives 0 and does not create it.
    EXPECT_EQ(animator->GetInteger("AnimType"), 0);
    EXPECT_FALSE(animator->HasParameter("AnimType"));
    animator->SetInteger("AnimType", 0);  // creating at the value it reads already is no change
    EXPECT_TRUE(animator->HasParameter("AnimType"));
    EXPECT_TRUE(changes.empty());

    animator->SetSpeed(2.f);
    RunFrames(10, 0.1);
    // Ten frames of 0.1 s at double speed put the clock at 2.
    EXPECT_NEAR(animator->stateTime(), 2.f, 1e-4f);
    animator->SetInteger("AnimType", 3);
    // Setting the same value again is no change: the list below holds a single entry.
    animator->SetInteger("AnimType", 3);
    EXPECT_EQ(animator->GetInteger("AnimType"), 3);
    EXPECT_EQ(changes, (std::vector<std::pair<std::string, int>>{{"AnimType", 3}}));
    EXPECT_FLOAT_EQ(animator->stateTime(), 0.f) << "a new state starts its clock again";

    // A negative speed becomes 0, so the clock stands still and never runs backwards.
    animator->SetSpeed(-1.f);
    EXPECT_FLOAT_EQ(animator->speed(), 0.f);
    RunFrames(5, 0.1);
    EXPECT_FLOAT_EQ(animator->stateTime(), 0.f);
}

// A rig moved by a two-second timeline, with a counter of end signals. Nothing plays until a test
// calls Play.
class TimelineTest : public testsupport::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        target = engine::GameObject::Create("Rig")->transform();
        player = engine::GameObject::Create("Intro")->AddComponent<engine::TimelinePlayer>();
        player->SetDuration(2.0);
        // The keys are handed over latest first on purpose: the player must order them by time, or
        // playback would begin at the final pose.
        player->AddTransformTrack(
            target, {{2.0, {0, 10, -10}, {40, 0, 0}}, {0.0, {0, 20, -30}, {60, 0, 0}}});
        player->Ended.AddPermanent([this] { ++ends; });
    }
    engine::Transform* target = nullptr;
    engine::TimelinePlayer* player = nullptr;
    int ends = 0;
};

TEST_F(TimelineTest, PlaysThroughItsKeysAndSignalsTheEndOnce) {
    player->Play();
    EXPECT_EQ(target->localPosition(), Vector3(0, 20, -30))
        << "the first pose holds from the start";
    RunFrames(10, 0.1);
    EXPECT_TRUE(player->IsPlaying());
    // After 1 s of 2 the height lies midway between 20 and 10, and the angle midway between 60 and
    // 40 degrees.
    EXPECT_NEAR(target->localPosition().y, 15.f, 1e-3f) << "half way between the keys";
    EXPECT_NEAR(target->localEulerAngles().x, 50.f, 1e-2f);
    // This reaches 1.9 s, just short of the end. The next five frames run past it, yet time must
    // stop at 2.0 and the signal must come once.
    RunFrames(9, 0.1);
    EXPECT_EQ(ends, 0);
    RunFrames(5, 0.1);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(target->localPosition(), Vector3(0, 10, -10));
    EXPECT_DOUBLE_EQ(player->time(), 2.0);
}

TEST_F(TimelineTest, SkipEndsAtTheLastPoseAndStopEndsWithoutTheSignal) {
    struct Case {
        const char* what;
        bool skip;  // else stop
        int ends;
        Vector3 pose;
    } cases[] = {
        {"skip", true, 1, {0, 10, -10}},
        {"stop", false, 0, {0, 20, -30}},
    };
    for (auto& c : cases) {
        // The counter and the player are shared by both cases, so each starts from zero signals.
        ends = 0;
        player->Play();
        RunFrames(1, 0.01);
        for (int twice = 0; twice < 2; ++twice)  // a second time changes nothing
            c.skip ? player->Skip() : player->Stop();
        // Three seconds is longer than the timeline, so a player that was still running would
        // reach its end and signal here.
        RunFrames(30, 0.1);
        EXPECT_EQ(ends, c.ends) << c.what;
        EXPECT_FALSE(player->IsPlaying()) << c.what;
        EXPECT_NEAR(target->localPosition().y, c.pose.y, 0.01f) << c.what;
    }
    player->Play();
    // Twenty frames of 0.1 s add up to the duration only within rounding. The extra frame makes
    // sure the end is passed.
    RunFrames(21, 0.1);
    EXPECT_EQ(ends, 1) << "each playback reaching the end signals once";
}

TEST_F(TimelineTest, ActivationTracksAreActiveExactlyWhilePlaying) {
    auto* shot = engine::GameObject::Create("ShotCamera");
    player->AddActivationTrack(shot);
    // Adding the track switches the object off at once, without waiting for the first playback.
    EXPECT_FALSE(shot->activeSelf());
    player->Play();
    EXPECT_TRUE(shot->activeSelf());
    RunFrames(21, 0.1);
    EXPECT_FALSE(shot->activeSelf()) << "off at the end";
    // Stopping and skipping must switch the object off as well, so each way out of playback is
    // tried.
    player->Play();
    player->Stop();
    EXPECT_FALSE(shot->activeSelf());
    player->Play();
    player->Skip();
    EXPECT_FALSE(shot->activeSelf());
}

TEST_F(TimelineTest, UnscaledPlaybackIgnoresTheTimeScale) {
    player->useUnscaledTime = true;
    // With the scale at 0 scaled time does not advance, so reaching the end proves that the
    // unscaled clock is used.
    engine::Time::SetTimeScale(0.f);
    player->Play();
    RunFrames(21, 0.1);
    EXPECT_EQ(ends, 1);
    // The time scale is shared by the whole engine, so it is put back.
    engine::Time::SetTimeScale(1.f);
}

TEST_F(TimelineTest, LoadsFromAPrefab) {
    // The component types are registered before the prefab naming them is parsed and instantiated.
    engine::RegisterEngineComponents();
    auto prefab = engine::Prefab::Parse(R"({
        "name": "Intro",
        "components": [{"type": "TimelinePlayer", "duration": 1.5, "playOnAwake": true,
            "tracks": [{"target": "Cam", "keys": [{"time": 0, "position": [0, 1, 2]},
                                                 {"time": 1.5, "position": [0, 3, 4], "rotation": [30, 0, 0]}]},
                       {"target": "Missing", "keys": []}], "activate": ["Cam"]},
            {"type": "Animator", "speed": 0.5, "parameters": {"AnimType": 2}}],
        "children": [{"name": "Cam"}]
    })",
                                        "test/Intro");
    ASSERT_TRUE(prefab);
    // Capturing begins before Instantiate, because the missing target is looked up and reported
    // there.
    engine::LogCapture log;
    engine::GameObject* intro = engine::Instantiate(*prefab);
    EXPECT_GE(log.Find("Missing"), 0) << "a track naming a missing object is reported";
    auto* timeline = intro->GetComponent<engine::TimelinePlayer>();
    ASSERT_TRUE(timeline);
    EXPECT_TRUE(timeline->IsPlaying());
    EXPECT_TRUE(intro->transform()->Find("Cam")->gameObject()->activeSelf());
    EXPECT_DOUBLE_EQ(timeline->duration(), 1.5);
    // Two seconds, comfortably past the 1.5 s duration.
    RunFrames(20, 0.1);
    EXPECT_FALSE(timeline->IsPlaying());
    EXPECT_EQ(intro->transform()->Find("Cam")->localPosition(), Vector3(0, 3, 4));
    EXPECT_FALSE(intro->transform()->Find("Cam")->gameObject()->activeSelf());
    auto* animator = intro->GetComponent<engine::Animator>();
    EXPECT_EQ(animator->GetInteger("AnimType"), 2);
    EXPECT_FLOAT_EQ(animator->speed(), 0.5f);
}

}  // namespace
