/*
 * Runs a whole App on a headless platform with a fixed frame length and records the order in which
 * its phases reach components and hooks. The app is initialized first, then hooks and objects are
 * added, then it runs until a frame or time limit ends it. A component and the phase hooks append
 * to one shared list, which makes their relative order visible. Quitting and losing focus are
 * covered too, since both trigger an additional commit.
 */
#include "engine/core/Application.h"
#include "engine/platform/App.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/scene/GameObject.h"
#include "support/SceneFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> gOrder;

class Probe : public engine::Component {
    GS_COMPONENT(Probe)
public:
    void FixedUpdate() override { gOrder.push_back("fixed"); }
    void Update() override {
        gOrder.push_back("update");
        // Every Update starts another routine, which logs one frame later. The first frame
        // therefore shows no "routine", and the one started in the last frame is never seen.
        StartCoroutine(Tick());
    }
    void LateUpdate() override { gOrder.push_back("late"); }
    void OnGUI() override { gOrder.push_back("gui"); }
    void OnApplicationFocus(bool f) override { gOrder.push_back(f ? "focus" : "blur"); }
    void OnApplicationQuit() override { gOrder.push_back("quit"); }
    engine::Routine Tick() {
        co_await engine::NextFrame{};
        gOrder.push_back("routine");
    }
};

class AppLoop : public testing::Test {
protected:
    // The list is global and would carry entries from one test into the next.
    void SetUp() override { gOrder.clear(); }
};

TEST_F(AppLoop, RunsThePhasesInFrameOrder) {
    using engine::FramePhase;
    // A frame of 0.02 s holds one fixed step, so "fixed" appears once per frame.
    engine::App app(std::make_unique<engine::HeadlessPlatform>(0.02), {.maxFrames = 2});
    ASSERT_TRUE(app.Init(nullptr));
    // Each hook owns a copy of its name, because it is called long after this loop has ended.
    for (auto [phase, name] : {std::pair{FramePhase::Tweens, "tweens"},
                               {FramePhase::Render, "render"},
                               {FramePhase::Commit, "commit"},
                               {FramePhase::EndOfFrame, "end"}})
        engine::App::AddPermanentHook(phase, [n = std::string(name)] { gOrder.push_back(n); });
    engine::GameObject::Create("P")->AddComponent<Probe>();
    app.Run();
    std::vector<std::string> frame1{"fixed",  "update", "tweens", "late",
                                    "render", "gui",    "commit", "end"};
    std::vector<std::string> frame2{"fixed",  "update", "routine", "tweens", "late",
                                    "render", "gui",    "commit",  "end"};
    std::vector<std::string> want = frame1;
    want.insert(want.end(), frame2.begin(), frame2.end());
    want.push_back("quit");
    // Quitting commits once more after the quit callback, so changes made in that callback are
    // still covered.
    want.push_back("commit");
    EXPECT_EQ(gOrder, want);
    EXPECT_TRUE(engine::Application::IsQuitting());
}

// A component that runs a frame from its own fixed step (a test helper gone wrong, say).
class NestedFrame : public engine::Component {
    GS_COMPONENT(NestedFrame)
public:
    engine::App* app = nullptr;
    int fixedSteps = 0;
    void FixedUpdate() override {
        // Only the first step starts a nested frame. Without the counter the calls would recurse
        // endlessly where the check does not stop them.
        if (++fixedSteps == 1) app->RunFrame();
    }
};

TEST_F(AppLoop, AFrameRunFromInsideAFixedStepIsAContractError) {
    engine::App app(std::make_unique<engine::HeadlessPlatform>(0.02), {});
    ASSERT_TRUE(app.Init(nullptr));
    auto* nested = engine::GameObject::Create("N")->AddComponent<NestedFrame>();
    nested->app = &app;
    // The death is expected only where debug checks are compiled in; with NDEBUG defined the
    // statement simply runs.
    EXPECT_DEBUG_DEATH(app.RunFrame(), "a frame's fixed steps began inside a fixed step");
}

TEST_F(AppLoop, ScriptedFocusLossCommitsAndStopsAtTheLimits) {
    // Both focus changes are due at 0.25 s and so fall into the same 0.1 s frame; each must still
    // be delivered. The limit of 1 second ends the run after 10 frames.
    engine::App app(
        std::make_unique<engine::HeadlessPlatform>(
            0.1, std::vector<engine::HeadlessPlatform::FocusChange>{{0.25, false}, {0.25, true}}),
        {.maxSeconds = 1.0});
    ASSERT_TRUE(app.Init(nullptr));
    int commits = 0;
    engine::App::AddPermanentHook(engine::FramePhase::Commit, [&] { ++commits; });
    engine::GameObject::Create("P")->AddComponent<Probe>();
    app.Run();
    // Ten additions of 0.1 need not give exactly 1, hence the tolerance.
    EXPECT_NEAR(engine::Time::time(), 1.0, 1e-5);
    EXPECT_EQ(engine::Time::frameCount(), 10);
    auto count = [](const char* what) { return std::count(gOrder.begin(), gOrder.end(), what); };
    EXPECT_EQ(count("blur"), 1);
    EXPECT_EQ(count("focus"), 1);
    // Regaining focus adds no commit.
    EXPECT_EQ(commits, 10 + 1 + 1) << "every frame, the focus loss and the quit";
}

}  // namespace
