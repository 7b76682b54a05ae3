#pragma once
// A decoded sound: interleaved signed 16-bit samples at the file's own rate and channel count.
// Decoding happens once at load, so the length is known and playback works on any device
// (including none at all).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    AudioClip(std::string name, int frequency, int channels, std::vector<int16_t> samples)
        : mName(std::move(name)),
          mFrequency(frequency),
          mChannels(channels),
          mSamples(std::move(samples)) {}

    const std::string& name() const { return mName; }
    int frequency() const { return mFrequency; }
    int channels() const { return mChannels; }
    const std::vector<int16_t>& samples() const { return mSamples; }
    /// Length in seconds.
    float length() const;

    /// Decodes a WAV (any layout SDL reads) or an Ogg Vorbis file; null and a logged error on
    /// data that is neither.
    static std::shared_ptr<AudioClip> Decode(std::string name, const std::vector<uint8_t>& bytes);

private:
    std::string mName;
    int mFrequency;
    int mChannels;
    std::vector<int16_t> mSamples;
};

}  // namespace engine
