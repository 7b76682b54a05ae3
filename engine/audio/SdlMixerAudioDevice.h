#pragma once
// module-private: the rest of the engine plays sound through Audio and AudioSource.
// Audio output through SDL2_mixer: one mixer channel per voice, clips converted once to the
// device's format and kept for the device's lifetime.
#include "engine/audio/AudioDevice.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

struct Mix_Chunk;

namespace engine {

class SdlMixerAudioDevice : public AudioDevice {
public:
    /// Opens the default output; null (with a logged warning) when there is none.
    static std::unique_ptr<SdlMixerAudioDevice> Open();
    ~SdlMixerAudioDevice() override;

    const char* Name() const override { return "SDL2_mixer"; }
    VoiceId Play(const std::shared_ptr<const AudioClip>& clip, bool loop, float volume) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    bool IsPlaying(VoiceId voice) const override;
    double OutputSeconds() const override;

private:
    SdlMixerAudioDevice(int frequency, uint16_t format, int channels);
    Mix_Chunk* ChunkFor(const std::shared_ptr<const AudioClip>& clip);
    int ChannelOf(VoiceId voice) const;

    struct Converted {
        std::shared_ptr<const AudioClip> clip;  // keeps the key alive
        std::vector<uint8_t> pcm;
        Mix_Chunk* chunk = nullptr;
    };
    std::map<const AudioClip*, Converted> mChunks;
    std::vector<VoiceId> mChannelVoice;  // the voice each mixer channel last started
    std::map<VoiceId, int> mVoiceChannel;
    VoiceId mNextId = 1;
    std::atomic<uint64_t> mMixedBytes{0};  // counted on the audio thread
    int mFrequency;
    uint16_t mFormat;
    int mChannels;
};

}  // namespace engine
