/*
 * Checks SoundMgr through the null audio device, which records play requests instead of sounding
 * them. A test obtains the manager, runs one frame so that its two audio sources exist, makes
 * calls and then reads the recorded requests. Frame lengths are passed explicitly where the pause
 * between equal sounds matters. SetUp writes the two clips that most cases share; other clips are
 * added by the test that needs them.
 */
#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "framework/data/SoundMgr.h"
#include "support/AssetFixture.h"
#include "support/SceneFixture.h"

#include <gtest/gtest.h>

namespace {

class SoundMgrTest : public testsupport::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        root.WriteBytes("Sound/click.wav", gs::test::MakeWav(1000, 100));
        // 2500 samples at 1000 per second last 2.5 s, the length the music test expects.
        root.WriteBytes("Sound/theme.wav", gs::test::MakeWav(1000, 2500));
    }
    // Returns the device's own list by reference, so each call shows the requests made up to that
    // moment.
    const std::vector<engine::NullAudioDevice::PlayRequest>& played() {
        return engine::Audio::Null()->Requests();
    }
    gs::test::TempAssetRoot root;
};

TEST_F(SoundMgrTest, FirstUpdateCreatesTheTwoSources) {
    SoundMgr* mgr = SoundMgr::Instance();
    EXPECT_EQ(mgr->gameObject()->name(), "SoundMgr");
    // The sources are missing until the first update, which is why the tests run a frame before
    // they play anything.
    RunFrames();
    ASSERT_TRUE(mgr->bgSource);
    ASSERT_TRUE(mgr->soundSource);
    EXPECT_EQ(mgr->bgSource->gameObject()->name(), "musicBg");
    EXPECT_EQ(mgr->soundSource->gameObject()->name(), "soundGo");
    EXPECT_EQ(mgr->bgSource->transform()->parent(), mgr->transform());
    EXPECT_TRUE(mgr->bgSource->loop());
    EXPECT_FALSE(mgr->soundSource->loop());
}

TEST_F(SoundMgrTest, SameSoundWithinTheCoolDownPlaysOnce) {
    SoundMgr* mgr = SoundMgr::Instance();
    RunFrames();
    mgr->PlaySound("click");
    RunFrames(1, 0.05);
    mgr->PlaySound("click");  // 0.05 s later: swallowed
    EXPECT_EQ(played().size(), 1u);
    // Brings the time since the first "click" to 0.05 + 0.06 = 0.11 s. The test thus places the
    // cool-down between 0.05 s and 0.11 s.
    RunFrames(1, 0.06);
    mgr->PlaySound("click");  // 0.11 s after the first
    EXPECT_EQ(played().size(), 2u);
    EXPECT_FALSE(played().back().loop);
}

TEST_F(SoundMgrTest, AMissingClipIsReportedOnceAndPlaysNothing) {
    SoundMgr* mgr = SoundMgr::Instance();
    RunFrames();
    engine::LogCapture log;
    mgr->PlaySound("nope");
    mgr->PlaySound("nope");  // within the cool-down
    RunFrames(1, 0.5);
    mgr->PlaySound("nope");  // long after: still not reported again
    mgr->PlayMusic("nope");
    // Four requests for the same missing clip, three as sound and one as music, produce a single
    // error.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("Failed Load_Music from Sound/nope"));
    EXPECT_TRUE(played().empty());
    EXPECT_EQ(mgr->PlayingMusic(), "");
}

TEST_F(SoundMgrTest, EveryButtonClickTapsOnce) {
    root.WriteBytes("Sound/button_tap.wav", gs::test::MakeWav(1000, 50));
    // Called for its effect alone: the manager has to exist before the button is clicked.
    SoundMgr::Instance();
    RunFrames();
    auto* go = engine::GameObject::Create("Button");
    auto* button = go->AddComponent<engine::Button>();
    int clicks = 0;
    engine::Subscription own = button->onClick().Add([&] {
        ++clicks;
        // Checked inside the handler, because afterwards the count could not show which of the two
        // came first.
        EXPECT_EQ(played().size(), 1u) << "the tap sounds before the button acts";
    });
    engine::PointerEventData click;
    button->OnPointerClick(click);
    ASSERT_EQ(played().size(), 1u);
    EXPECT_EQ(played()[0].clip, "button_tap");
    EXPECT_EQ(clicks, 1);

    button->SetInteractable(false);
    // Half a second rules out the cool-down as the reason for the silence that follows.
    RunFrames(1, 0.5);
    button->OnPointerClick(click);
    EXPECT_EQ(played().size(), 1u) << "a button that takes no click makes no sound";
}

TEST_F(SoundMgrTest, MusicLoopsAndVolumesFollowTheCloseFlag) {
    SoundMgr* mgr = SoundMgr::Instance();
    RunFrames();
    mgr->PlayMusic("theme");
    ASSERT_EQ(played().size(), 1u);
    EXPECT_TRUE(played()[0].loop);
    EXPECT_FLOAT_EQ(mgr->GetMusicLength(), 2.5f);
    EXPECT_TRUE(mgr->bgSource->isPlaying());

    mgr->SetMusicVol(0.6f, false);
    EXPECT_FLOAT_EQ(mgr->bgSource->volume(), 0.6f);
    // The flag silences the source whatever volume is passed: 0.6 with true gives 0.
    mgr->SetMusicVol(0.6f, true);
    EXPECT_EQ(mgr->bgSource->volume(), 0.f);
    mgr->SetSoundVo(0.3f, false);
    EXPECT_FLOAT_EQ(mgr->soundSource->volume(), 0.3f);
}

}  // namespace
