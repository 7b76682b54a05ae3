/*
 * Checks the easing curves and the tween scheduler by stepping simulated time and reading values
 * at chosen moments. The curve tests call Evaluate directly; the rest use a fixture that creates
 * one object, starts tweens on it or on local floats, runs 0.1 s frames, and then reads the
 * transform, the handles and ActiveCount. Handles and callbacks are checked together because a
 * tween can end by running out, by Kill or by losing its object. Most mid-way numbers rely on
 * Ease::Linear, where progress equals the elapsed fraction of the duration.
 */
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "support/SceneFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Ease;
using engine::GameObject;
using engine::LoopType;
using engine::Tweens;
using engine::Vector3;

namespace {

struct EaseCase {
    Ease ease;
    float t;
    float expected;
};

TEST(Easing, CurvesHitTheirKnownValues) {
    // InOut curves change formula at the half: InOutQuad gives 2 * 0.25² = 0.125 at 0.25 and 1 - 2
    // * 0.25² = 0.875 at 0.75. The Back curves leave 0..1 on purpose, so only t is clamped, not
    // the result. The last row detects that clamp: without it OutQuad at 2 would be 1 - (1 - 2)² =
    // 0.
    const EaseCase cases[] = {
        {Ease::Linear, 0.25f, 0.25f},      {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},      {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},  {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},    {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InSine, 0.5f, 0.29289322f}, {Ease::OutSine, 0.5f, 0.70710678f},
        {Ease::InOutSine, 0.5f, 0.5f},     {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f}, {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBounce, 0.5f, 0.234375f}, {Ease::InOutBounce, 0.25f, 0.1171875f},
        {Ease::InOutBack, 0.5f, 0.5f},     {Ease::OutQuad, 2.f, 1.f},  // clamped
    };
    for (const auto& c : cases)
        EXPECT_NEAR(engine::Evaluate(c.ease, c.t), c.expected, 1e-5f)
            << static_cast<int>(c.ease) << " at " << c.t;
}

TEST(Easing, EveryCurveStartsAtZeroAndEndsAtOne) {
    // Walks the enum by number, so its values must be contiguous and InOutBounce must stay last
    // for each curve to be covered.
    for (int e = 0; e <= static_cast<int>(Ease::InOutBounce); ++e) {
        EXPECT_NEAR(engine::Evaluate(static_cast<Ease>(e), 0.f), 0.f, 1e-6f) << e;
        EXPECT_NEAR(engine::Evaluate(static_cast<Ease>(e), 1.f), 1.f, 1e-6f) << e;
    }
}

class TweenTest : public testsupport::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        engine::App::Enable(engine::EngineSystem::Tweens);
        go = GameObject::Create("T");
    }
    engine::Transform* t() { return go->transform(); }
    // Frames of 0.1 s keep the arithmetic readable.
    void Seconds(float s) { RunFrames(static_cast<int>(s * 10 + 0.5f), 0.1); }

    // Made anew for each test. Fade also receives it, which ties the tween of a bare float to an
    // object's lifetime.
    GameObject* go = nullptr;
};

void ExpectVec(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST_F(TweenTest, TransformTweensReachTheirEndStatesAndHandlesEmpty) {
    GameObject* child = GameObject::Create("C", t());
    t()->SetPosition({10, 0, 0});
    child->transform()->SetLocalPosition({1, 0, 0});
    // Move works in world space: the child starts at 10 + 1 = 11, so half way to (0, 5, 0) is
    // (5.5, 2.5, 0), whatever its parent's offset.
    auto move = Tweens::Move(child->transform(), {0, 5, 0}, 1.f).SetEase(Ease::Linear);
    auto scale = Tweens::Scale(child->transform(), 2.f, 0.5f);
    // A relative turn may exceed a full circle; 450 degrees ends as 450 - 360 = 90 when read back.
    auto rotate = Tweens::LocalRotateBy(child->transform(), {0, 0, 450}, 1.f);

    // Seconds(0.5f) runs int(0.5 * 10 + 0.5) = 5 frames; the added half keeps a product just under
    // a whole number from losing a frame.
    Seconds(0.5f);
    ExpectVec(child->transform()->position(), {5.5f, 2.5f, 0}, 1e-3f);
    EXPECT_TRUE(move.IsActive());
    ExpectVec(child->transform()->localScale(), {2, 2, 2});
    EXPECT_FALSE(scale) << "a handle reads empty once its tween ended";

    Seconds(0.5f);
    EXPECT_FALSE(move);
    EXPECT_FALSE(rotate);
    ExpectVec(child->transform()->position(), {0, 5, 0}, 1e-3f);
    EXPECT_NEAR(child->transform()->localEulerAngles().z, 90.f, 1e-2f);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, StartValueIsReadWhenTheTweenStarts) {
    auto h = Tweens::LocalMoveX(t(), 4.f, 1.f).SetEase(Ease::Linear).SetDelay(0.5f);
    t()->SetLocalPosition({2, 7, 0});  // moved after creation, before the delay ran out
    // One second is 0.5 s of delay plus half of the tween: from 2 to 4 that gives 3. A start value
    // read at creation would give 2 instead. y stays 7 because only x is driven.
    Seconds(1.f);
    ExpectVec(t()->localPosition(), {3, 7, 0}, 1e-3f);
}

TEST_F(TweenTest, RealTimeTweensIgnoreTheTimeScale) {
    engine::Time::SetTimeScale(0.f);
    float game = 0.f, real = 0.f;
    Tweens::Fade(game, 1.f, 0.5f, go).SetEase(Ease::Linear);
    Tweens::Fade(real, 1.f, 0.5f, go).SetEase(Ease::Linear).SetRealTime();
    bool delayed = false;
    // Delay runs on game time as well, so a zero time scale holds it back.
    Tweens::Delay(0.2f, [&] { delayed = true; });
    Seconds(1.f);
    EXPECT_EQ(game, 0.f);
    EXPECT_FALSE(delayed);
    EXPECT_FLOAT_EQ(real, 1.f);
    engine::Time::SetTimeScale(2.f);
    // 0.2 s at scale 2 is 0.4 s of game time: 0.4 / 0.5 = 0.8 for the fade, and past the 0.2 s
    // delay.
    Seconds(0.2f);
    EXPECT_NEAR(game, 0.8f, 1e-4f);
    EXPECT_TRUE(delayed);
}

TEST_F(TweenTest, KillWithAndWithoutTheEndStep) {
    struct Case {
        bool complete;
        float expectedX;
        int expectedEndSteps;
    };
    for (Case c : {Case{false, 0.5f, 0}, Case{true, 1.f, 1}}) {
        // Both cases share one object, so the position left by the previous case has to be reset.
        t()->SetLocalPosition({0, 0, 0});
        int endSteps = 0;
        auto h =
            Tweens::LocalMoveX(t(), 1.f, 1.f).SetEase(Ease::Linear).OnComplete([&] { ++endSteps; });
        Seconds(0.5f);
        h.Kill(c.complete);
        EXPECT_FALSE(h);
        // Runs past the tween's natural end, to show that a killed tween neither moves on nor
        // calls its end step later.
        Seconds(1.f);
        EXPECT_NEAR(t()->localPosition().x, c.expectedX, 1e-4f) << c.complete;
        EXPECT_EQ(endSteps, c.expectedEndSteps) << c.complete;
        h.Kill(true);  // a dead handle is inert
        EXPECT_EQ(endSteps, c.expectedEndSteps);
    }
}

TEST_F(TweenTest, EndStepSeesAnEmptyHandleAndMayStartTheNextTween) {
    // Declared before the tween so that the callback, capturing by reference, reads the handle as
    // it is when the tween ends. It is emptied before the callback runs, which lets the callback
    // store the next tween in it without that being wiped afterwards.
    engine::TweenHandle h;
    std::vector<std::string> log;
    h = Tweens::LocalMoveX(t(), 1.f, 0.2f).OnComplete([&] {
        log.push_back(h ? "active" : "empty");
        h = Tweens::LocalMoveX(t(), 0.f, 0.2f).OnComplete([&] { log.push_back("back"); });
    });
    Seconds(0.2f);
    EXPECT_EQ(log, std::vector<std::string>{"empty"});
    EXPECT_TRUE(h);
    Seconds(0.2f);
    EXPECT_EQ(log, (std::vector<std::string>{"empty", "back"}));
    EXPECT_NEAR(t()->localPosition().x, 0.f, 1e-4f);
}

TEST_F(TweenTest, EndlessIncrementalLoopKeepsAdding) {
    auto spin = Tweens::LocalRotateBy(t(), {0, 90, 0}, 1.f)
                    .SetEase(Ease::Linear)
                    .SetLoops(-1, LoopType::Incremental);
    auto walk =
        Tweens::LocalMoveX(t(), 1.f, 1.f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Incremental);
    // Two and a half cycles: 2.5 * 90 = 225 degrees and 2.5 * 1 units. A restarting loop would
    // show 45 and 0.5.
    Seconds(2.5f);
    EXPECT_NEAR(t()->localEulerAngles().y, 225.f, 1e-2f);
    EXPECT_NEAR(t()->localPosition().x, 2.5f, 1e-3f);
    Seconds(7.5f);
    EXPECT_NEAR(t()->localPosition().x, 10.f, 1e-3f);
    EXPECT_TRUE(spin);
    EXPECT_TRUE(walk);
}

TEST_F(TweenTest, FiniteLoopsRestartOrYoyoThenEnd) {
    struct Case {
        LoopType type;
        float atOnePointFive;
        float atEnd;
    };
    // Half way through the second cycle Restart is rising and Yoyo is falling, both at 0.5, so
    // only the end value tells them apart.
    for (Case c : {Case{LoopType::Restart, 0.5f, 1.f}, Case{LoopType::Yoyo, 0.5f, 0.f},
                   Case{LoopType::Incremental, 1.5f, 2.f}}) {
        float v = 0.f;
        int endSteps = 0;
        Tweens::Fade(v, 1.f, 1.f, go).SetEase(Ease::Linear).SetLoops(2, c.type).OnComplete([&] {
            ++endSteps;
        });
        Seconds(1.5f);
        EXPECT_NEAR(v, c.atOnePointFive, 1e-4f) << static_cast<int>(c.type);
        // 2.5 s in total passes the 2 s end, so the count of 1 shows that the end step runs once
        // per tween and not once per cycle.
        Seconds(1.f);
        EXPECT_NEAR(v, c.atEnd, 1e-4f) << static_cast<int>(c.type);
        EXPECT_EQ(endSteps, 1);
    }
}

TEST_F(TweenTest, DestroyedTargetStopsSilently) {
    int endSteps = 0;
    auto h = Tweens::Scale(t(), 3.f, 1.f).OnComplete([&] { ++endSteps; });
    float opacity = 1.f;
    auto fade = Tweens::Fade(opacity, 0.f, 1.f, go).OnComplete([&] { ++endSteps; });
    Seconds(0.3f);
    // Losing the object ends both tweens without the end step, even the one that drives a plain
    // float.
    engine::Destroy(go);
    Seconds(1.f);
    EXPECT_FALSE(h);
    EXPECT_FALSE(fade);
    EXPECT_EQ(endSteps, 0);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    h.Kill(true);
    EXPECT_EQ(endSteps, 0);
}

TEST_F(TweenTest, KillByTargetStopsOnlyItsTweens) {
    GameObject* other = GameObject::Create("O");
    Tweens::LocalMoveX(t(), 1.f, 1.f);
    Tweens::Scale(t(), 2.f, 1.f);
    auto kept = Tweens::LocalMoveX(other->transform(), 1.f, 1.f);
    // No frame runs in this test, so x = 1 and scale 2 can only come from this completing kill.
    // The discarded handles do not matter: a tween lives on without one.
    Tweens::Kill(go, true);
    Tweens::Kill(other->transform());  // a transform names its object's tweens too
    EXPECT_FALSE(kept);
    kept = Tweens::LocalMoveX(other->transform(), 1.f, 1.f);
    EXPECT_FLOAT_EQ(t()->localPosition().x, 1.f);
    ExpectVec(t()->localScale(), {2, 2, 2});
    EXPECT_TRUE(kept);
    EXPECT_EQ(Tweens::ActiveCount(), 1);
}

TEST_F(TweenTest, CatmullRomPathPassesThroughItsWaypoints) {
    std::vector<Vector3> path = {{1, 1, 0}, {2, 0, 0}, {3, 1, 0}, {4, 0, 0}};
    // The object's own position is the first point of the route: (0,0), (1,1), (2,0), (3,1),
    // (4,0). That is what makes (2,0) the middle in the second half of the test.
    auto h = Tweens::LocalPath(t(), path, 1.f).SetEase(Ease::Linear);
    float lastX = 0;
    bool monotone = true;
    for (int i = 0; i < 10; ++i) {
        Seconds(0.1f);
        monotone = monotone && t()->localPosition().x >= lastX;
        lastX = t()->localPosition().x;
    }
    EXPECT_TRUE(monotone);
    ExpectVec(t()->localPosition(), {4, 0, 0});
    // Symmetric waypoints: the middle of the length is the middle waypoint.
    t()->SetLocalPosition({0, 0, 0});
    Tweens::LocalPath(t(), path, 1.f).SetEase(Ease::Linear);
    Seconds(0.5f);
    ExpectVec(t()->localPosition(), {2, 0, 0}, 0.05f);
}

}  // namespace
