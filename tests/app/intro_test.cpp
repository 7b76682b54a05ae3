/*
 * Checks when the game starts to run relative to the intro: after its full length, after a tap, or
 * at once when it is switched off. Most tests boot the main scene, wait for the log line that
 * marks the managers' start and count frames of 1/60 s until the launcher is inited. The last test
 * drives a bare TimeLineMgr with its own player, without the scene.
 */
#include "app/Game.h"
#include "app/Launch.h"
#include "engine/anim/TimelinePlayer.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "framework/ui/BaseWindow.h"
#include "framework/ui/WindowMgr.h"
#include "game/world/CameraMgr.h"
#include "game/world/TimeLineMgr.h"
#include "support/SceneFixture.h"

#include <gtest/gtest.h>

namespace {

// The real main scene on the real frame loop, with the intro as players get it.
class IntroTest : public testsupport::SceneFixture {
protected:
    // The intro switch is set and the components are registered before the scene is built, so the
    // scene starts with both in place.
    void Boot(bool intro) {
        Launch::SetPlayStartAnim(intro);
        app();
        RegisterAllComponents();
        BuildMainScene();
    }
    // Frames until the condition holds (at most `limit`); -1 when it never does.
    template <class F>
    int FramesUntil(F condition, int limit = 600) {
        // The condition is tested after each frame, so a hit in the first frame gives 1 and never
        // 0. Callers can therefore take any result above 0 as success.
        for (int i = 1; i <= limit; ++i) {
            RunFrames(1);
            if (condition()) return i;
        }
        return -1;
    }
    static bool Running() { return Launch::Instance()->inited; }
    // Recognises the start by its log text, so the LogCapture has to exist before Boot.
    static bool ManagersStarted(const engine::LogCapture& log) {
        return log.Contains("CameraMgr init ratio");
    }
};

TEST_F(IntroTest, TheIntroRunsAboutTwoSecondsThenTheGameRunsOnce) {
    engine::LogCapture log;
    Boot(true);
    ASSERT_GT(FramesUntil([&] { return ManagersStarted(log); }), 0);
    EXPECT_FALSE(Running());
    int frames = FramesUntil(Running);
    // Two seconds of 1/60 s frames once the loading screen has gone; this scene runs no
    // tweens, so its fade never ends and the intro waits its longest.
    const int hold = static_cast<int>(TimeLineMgr::kMaxHoldSeconds * 60);
    // Two seconds are 120 frames; the bounds leave one frame below and two above for where the
    // counting starts.
    EXPECT_GE(frames, 119 + hold);
    EXPECT_LE(frames, 122 + hold);
    EXPECT_TRUE(log.Contains("TimeLineMgr OnTLEnd"));
    EXPECT_FALSE(log.Contains("no TimeLineMgr"));
    EXPECT_FALSE(log.Contains("no intro timeline"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << "the rig is bound and the intro found";
}

TEST_F(IntroTest, ATapSkipsTheIntro) {
    engine::LogCapture log;
    Boot(true);
    ASSERT_GT(FramesUntil([&] { return ManagersStarted(log); }), 0);
    engine::ScriptedInput taps;
    // Half a second ahead is 30 frames, hence the range of 29 to 31 below.
    taps.Tap(engine::Time::unscaledTime() + 0.5, {540, 960});
    taps.Start();
    int frames = FramesUntil(Running);
    EXPECT_GE(frames, 29);
    EXPECT_LE(frames, 31) << "running in the frame of the tap half a second in";
    auto* director = TimeLineMgr::Instance()->playableDirector.Get();
    ASSERT_TRUE(director);
    EXPECT_FALSE(director->IsPlaying());
    EXPECT_DOUBLE_EQ(director->time(), director->duration()) << "skipped to the final pose";
    auto* camera = Vornex::Mgrs::CameraMgr::Instance();
    ASSERT_TRUE(camera && camera->AnimCamera());
    EXPECT_FALSE(camera->AnimCamera()->transform()->gameObject()->activeSelf())
        << "the intro's camera hands over to the main one";
}

TEST_F(IntroTest, TheCameraMovesOnlyOnceTheLoadingScreenIsGone) {
    engine::LogCapture log;
    Boot(true);
    ASSERT_GT(FramesUntil([&] { return ManagersStarted(log); }), 0);
    auto& windows = Vornex::UI::WindowMgr::Instance();
    EXPECT_FALSE(windows.IsOpen("LoadingWindow")) << "closed as the intro starts";
    // A closed window stays in the manager's list, so it can still be looked up here.
    auto* loading = windows.allList.at("LoadingWindow").Get();
    ASSERT_TRUE(loading);
    auto* shot = Vornex::Mgrs::CameraMgr::Instance()->AnimCamera()->transform();
    // A copy of the starting position, so later frames can be compared with it.
    const engine::Vector3 first = shot->position();
    int moved = FramesUntil([&] { return shot->position() != first; });
    ASSERT_GT(moved, 0);
    // Without tweens in this scene the fade never ends and the hold's limit lets the intro go:
    // the shot did not move while the screen could still be up.
    EXPECT_GE(moved, static_cast<int>(TimeLineMgr::kMaxHoldSeconds * 60) - 1);
    EXPECT_FALSE(Running());
    // Counted from the first movement, so the hold before it does not help to reach the 100
    // frames.
    EXPECT_GT(FramesUntil(Running), 100) << "the whole move is seen";
}

TEST_F(IntroTest, WithoutTheIntroTheGameRunsInTheManagersFrame) {
    engine::LogCapture log;
    Boot(false);
    // The wait returns in the very frame the managers log their start, so Running must already
    // hold without another frame.
    ASSERT_GT(FramesUntil([&] { return ManagersStarted(log); }), 0);
    EXPECT_TRUE(Running());
    EXPECT_FALSE(TimeLineMgr::Instance()->playableDirector->IsPlaying());
}

TEST_F(IntroTest, TheCallbackRunsOnceWhateverTheConfiguration) {
    struct Case {
        const char* what;
        bool playStartAnim;
        bool withDirector;
        // The first count is read right after PlayStartAnim returns, the second after 60 frames
        // and an extra end signal.
        int callsAtOnce;
        int callsAfter;
    } cases[] = {
        {"intro on", true, true, 0, 1},
        {"intro off", false, true, 1, 1},
        {"intro on but no timeline", true, false, 1, 1},
    };
    for (auto& c : cases) {
        NewEngine();
        auto* go = engine::GameObject::Create("TimeLineMgr");
        auto* mgr = go->AddComponent<TimeLineMgr>();
        auto* player = go->AddComponent<engine::TimelinePlayer>();
        // Half a second is 30 frames, so the 60 frames below run well past the end.
        player->SetDuration(0.5);
        mgr->playStartAnim = c.playStartAnim;
        // Without this link the player still exists on the object, but the manager has no timeline
        // to play and must call back at once.
        if (c.withDirector) mgr->playableDirector = player;
        player->Ended.AddPermanent([mgr] { mgr->OnTLEnd(); });
        int calls = 0;
        mgr->PlayStartAnim([&calls] { ++calls; });
        EXPECT_EQ(calls, c.callsAtOnce) << c.what;
        RunFrames(60);
        mgr->OnTLEnd();  // a stray second signal
        EXPECT_EQ(calls, c.callsAfter) << c.what;
    }
}

}  // namespace
