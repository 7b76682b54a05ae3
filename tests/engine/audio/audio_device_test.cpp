/*
 * Checks the two audio devices, both fed with clips built in memory. The null device is driven by
 * game time: the test advances it with Time::BeginFrame and then asks which voices are still
 * playing. The SDL device runs on the dummy driver and mixes at its own real pace, so its output
 * test has to sleep and wait. Both hand out voice ids that later calls use, and the null device
 * returns 0 for a null clip.
 */
#include "engine/audio/AudioDevice.h"
#include "engine/audio/SdlMixerAudioDevice.h"
#include "engine/core/Time.h"
#include "support/AssetFixture.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// One frame lasts a millisecond at this frequency, so 0.25 s becomes 250 frames and 5 s becomes
// 5000.
std::shared_ptr<const engine::AudioClip> Clip(float seconds) {
    const int frequency = 1000;
    const int frames = static_cast<int>(seconds * frequency);
    return engine::AudioClip::Decode("beep", gs::test::MakeWav(frequency, frames));
}

TEST(NullAudioDevice, OneShotVoiceEndsAfterItsClipAndLoopsRunUntilStopped) {
    engine::NullAudioDevice device;
    auto clip = Clip(0.25f);
    ASSERT_NE(clip, nullptr);
    const engine::VoiceId once = device.Play(clip, false, 1.f);
    const engine::VoiceId loop = device.Play(clip, true, 0.5f);
    EXPECT_TRUE(device.IsPlaying(once));
    for (int i = 0; i < 20; ++i) engine::Time::BeginFrame(1.0 / 60);  // 0.33 s later
    EXPECT_FALSE(device.IsPlaying(once));
    EXPECT_TRUE(device.IsPlaying(loop));
    device.SetVolume(loop, 0.f);
    EXPECT_EQ(device.VolumeOf(loop), 0.f);
    device.Stop(loop);
    EXPECT_FALSE(device.IsPlaying(loop));
    ASSERT_EQ(device.Requests().size(), 2u);
    EXPECT_TRUE(device.Requests()[1].loop);
    EXPECT_EQ(device.Play(nullptr, false, 1.f), 0);
}

// A headless game plays a sound at every gate pass for days: the history must not grow with it.
TEST(NullAudioDevice, KeepsOnlyTheLatestRequests) {
    engine::NullAudioDevice device;
    auto clip = Clip(0.01f);
    // Three times the limit forces the device to drop old requests. The checks allow any size from
    // half the limit up to the limit, so it may drop them in batches.
    const size_t plays = 3 * engine::NullAudioDevice::kKeptRequests;
    // Only the final play loops, which marks it for the check on back().
    for (size_t i = 0; i < plays; ++i) device.Play(clip, i + 1 == plays, 1.f);
    EXPECT_LE(device.Requests().size(), engine::NullAudioDevice::kKeptRequests);
    EXPECT_GE(device.Requests().size(), engine::NullAudioDevice::kKeptRequests / 2);
    EXPECT_TRUE(device.Requests().back().loop) << "the latest request is last";
}

TEST(SdlMixerAudioDevice, PlaysAndStopsThroughTheMixer) {
    // SDL's dummy driver mixes without any sound hardware.
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto device = engine::SdlMixerAudioDevice::Open();
    ASSERT_NE(device, nullptr);
    auto clip = Clip(5.f);
    const engine::VoiceId voice = device->Play(clip, true, 0.7f);
    ASSERT_NE(voice, 0);
    EXPECT_TRUE(device->IsPlaying(voice));
    device->Stop(voice);
    EXPECT_FALSE(device->IsPlaying(voice));
    EXPECT_FALSE(device->IsPlaying(voice + 100));
}

TEST(SdlMixerAudioDevice, CountsTheOutputItHasMixed) {
    EXPECT_LT(engine::NullAudioDevice().OutputSeconds(), 0) << "no output to count";
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto device = engine::SdlMixerAudioDevice::Open();
    ASSERT_NE(device, nullptr);
    // The dummy driver asks for a buffer (a few hundredths of a second) at its own pace.
    for (int i = 0; i < 200 && device->OutputSeconds() <= 0; ++i) SDL_Delay(5);
    // The wait ends at the first counted output or after 200 sleeps of 5 ms, about one second, so
    // a stalled driver fails the check instead of hanging the test.
    const double first = device->OutputSeconds();
    EXPECT_GT(first, 0);
    EXPECT_LT(first, 1.0);
}

}  // namespace
