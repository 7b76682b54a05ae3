/*
 * Checks the game's sounds at two levels: the shipped clips are loaded and measured, and booted
 * games are played while the null audio device records what they ask to hear. The tests read that
 * list of requests, in which position gives the order of sounds and each entry holds the clip,
 * volume and loop flag. Time passes only through RunUntil, so a sound expected straight after a
 * click or message must be requested within that call.
 */
#include "app/tools/AutoPlayer.h"
#include "app/tools/BootedGameTest.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"
#include "framework/core/Send.h"
#include "framework/data/LocalAssetMgr.h"
#include "framework/data/SoundMgr.h"
#include "framework/data/SoundNames.h"
#include "game/economy/CurrencyType.h"
#include "game/economy/DataMgr.h"
#include "game/windows/SettingWindow.h"
#include "game/windows/main/MainWindow.h"
#include "support/ScopedTempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Requests = std::vector<engine::NullAudioDevice::PlayRequest>;

// Returns the device's own list, not a copy, so it grows as the game plays. Tests that compare
// before and after store the size first.
const Requests& Played() {
    return engine::Audio::Null()->Requests();
}

// Gives -1 for a clip that was never requested. As -1 is also less than any real index, check for
// presence before comparing the order of two clips.
int FirstIndexOf(const Requests& played, std::string_view name) {
    auto it =
        std::find_if(played.begin(), played.end(), [&](const auto& r) { return r.clip == name; });
    return it == played.end() ? -1 : static_cast<int>(it - played.begin());
}

TEST(ShippedSounds, EveryNamedClipIsBuiltAndDecodes) {
    engine::Resources::SetRoot(GS_SOURCE_ASSETS);
    engine::LogCapture log;
    for (std::string_view name : SoundNames::Effects) {
        auto clip = LocalAssetMgr::Instance().Load_Music(std::string(name));
        ASSERT_TRUE(clip) << name;
        EXPECT_GT(clip->length(), 0.02f) << name;
        EXPECT_LT(clip->length(), 5.f) << name << ": effects stay short";
    }
    for (std::string_view name : SoundNames::FactoryMusic) {
        auto clip = LocalAssetMgr::Instance().Load_Music(std::string(name));
        ASSERT_TRUE(clip) << name;
        EXPECT_GT(clip->length(), 30.f) << name << ": a tune long enough not to tire";
        // Played on repeat, the last sample runs into the first: no click at the seam.
        const auto& s = clip->samples();
        // Both differences are worked out as int, so even the lowest 16-bit sample, -32768, has a
        // valid absolute value. With a loudest sample of 8000, the step at the seam must stay
        // below 800.
        const int step = std::abs(s.front() - s.back());
        const int loudest = std::abs(*std::max_element(
            s.begin(), s.end(), [](int16_t a, int16_t b) { return std::abs(a) < std::abs(b); }));
        EXPECT_LT(step, loudest / 10) << name;
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

class GameSoundsTest : public testsupport::BootedGameTest {};

TEST_F(GameSoundsTest, AScriptedRunPlaysTheFactoryTuneThenTheWorldsSounds) {
    engine::LogCapture log;
    Boot(0.05);
    RunUntil(1.0);
    ASSERT_FALSE(Played().empty());
    EXPECT_EQ(Played()[0].clip, SoundNames::FactoryMusic[0]) << "the first factory is of type A";
    EXPECT_TRUE(Played()[0].loop);

    // Gives the bot money to spend, since the order of pad ticks and purchases can only be judged
    // once something has been bought.
    DataMgr::Instance()->AddCoin(1000);
    tools::AutoPlayer bot(7);
    bot.Start();
    RunUntil(40.0);
    bot.Stop();
    ASSERT_GE(bot.purchases(), 3);

    const Requests& played = Played();
    for (std::string_view name :
         {SoundNames::PadTick, SoundNames::Purchase, SoundNames::GatePay, SoundNames::CashPickup})
        EXPECT_GE(FirstIndexOf(played, name), 0) << name << " is heard";
    EXPECT_LT(FirstIndexOf(played, SoundNames::PadTick), FirstIndexOf(played, SoundNames::Purchase))
        << "a pad takes its instalments before the purchase completes";
    // The factory tune is the one looping request, so counting loops counts how often the music
    // was started.
    EXPECT_EQ(std::count_if(played.begin(), played.end(), [](const auto& r) { return r.loop; }), 1)
        << "the tune started once, not again with every rebuilt view";
    EXPECT_FALSE(log.Contains("Failed Load_Music"));
}

TEST_F(GameSoundsTest, ATapOnAButtonThenThePopupItOpens) {
    Boot(0.05);
    RunUntil(1.0);
    MainWindow* hud = MainWindow::Instance();
    ASSERT_TRUE(hud && hud->_mMainTopView && hud->_mMainTopView->btnSettings);
    const size_t before = Played().size();
    engine::PointerEventData click;
    click.clickCount = 1;
    hud->_mMainTopView->btnSettings->OnPointerClick(click);
    // Exactly two new requests may follow: the tap at the old end of the list and the window's
    // sound right after it.
    ASSERT_EQ(Played().size(), before + 2);
    EXPECT_EQ(Played()[before].clip, SoundNames::ButtonTap);
    EXPECT_EQ(Played()[before + 1].clip, SoundNames::WindowOpen);
}

TEST_F(GameSoundsTest, FlyingRewardCoinsChimeOncePerFlight) {
    Boot(0.05);
    RunUntil(1.0);
    auto rewards = [] {
        return std::count_if(Played().begin(), Played().end(),
                             [](const auto& r) { return r.clip == SoundNames::RewardCoins; });
    };
    Send::SendMsg(SendType::ShowFlyCoin, {CurrencyType::Cash, engine::Vector3(0), 5});
    EXPECT_EQ(rewards(), 1) << "five coins, one cascade";
    RunUntil(2.0);
    // By now the first flight's chime is in the list, so a count still at one shows that a flight
    // of zero coins adds none.
    Send::SendMsg(SendType::ShowFlyCoin, {CurrencyType::Diamond, engine::Vector3(0), 0});
    EXPECT_EQ(rewards(), 1) << "nothing flies, nothing sounds";
}

TEST_F(GameSoundsTest, MutingSilencesMusicAndEffectsAndSurvivesARestart) {
    gs::test::ScopedTempDir dir;
    const auto file = dir.Path() / engine::PlayerPrefs::kFileName;
    // Stands for a fresh start of the program. The preferences are opened after the new engine is
    // made and before booting, so that the saved mute is there when the first sound is requested.
    auto start = [&] {
        NewEngine();
        engine::PlayerPrefs::Open(file);
        Boot(0.05);
        RunUntil(1.0);
    };
    auto volumes = [] {
        SoundMgr* sound = SoundMgr::Instance();
        return std::pair(sound->bgSource->volume(), sound->soundSource->volume());
    };
    start();
    EXPECT_EQ(volumes(), std::pair(1.f, 1.f));
    Vornex::UI::WindowMgr::Instance().OpenWindow<SettingWindow>();
    SettingWindow::Instance()->btnSound->onClick().Invoke();
    EXPECT_EQ(volumes(), std::pair(0.f, 0.f)) << "one switch for both";
    // Without this the mute would not have to be in the file when the next start opens it.
    engine::PlayerPrefs::Commit();  // as the game's frame ends

    start();
    EXPECT_FALSE(DataMgr::Instance()->KeySound->Val());
    EXPECT_EQ(volumes(), std::pair(0.f, 0.f)) << "still muted after the restart";
    ASSERT_FALSE(Played().empty());
    EXPECT_TRUE(Played()[0].loop);
    // The volume is read from the request itself, which shows that the tune began muted and was
    // not turned down afterwards.
    EXPECT_EQ(Played()[0].volume, 0.f) << "silent from the first note";
    EXPECT_EQ(SoundMgr::Instance()->PlayingMusic(), SoundNames::FactoryMusic[0])
        << "the tune runs on, silent, so unmuting resumes it";
    // An effect is still requested while muted, but at volume 0, so muting shows in the volume and
    // not in a missing entry.
    SoundMgr::Play(SoundNames::Collect);
    EXPECT_EQ(Played().back().clip, SoundNames::Collect);
    EXPECT_EQ(Played().back().volume, 0.f);

    Vornex::UI::WindowMgr::Instance().OpenWindow<SettingWindow>();
    SettingWindow::Instance()->btnSound->onClick().Invoke();
    EXPECT_EQ(volumes(), std::pair(1.f, 1.f));
    // Lets go of the file before the temporary directory, declared at the top of the test, is
    // removed.
    engine::PlayerPrefs::Close();
}

}  // namespace
