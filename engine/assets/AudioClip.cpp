/*
 * Decode turns a whole sound file held in memory into interleaved 16-bit samples, picking the
 * decoder by the first four bytes and not by the name. Both decoders keep the channel count and
 * sample rate of the source. Failures are logged with the clip's name and give a null pointer.
 */
#include "engine/assets/AudioClip.h"

#include "engine/core/Log.h"

#include <SDL.h>

#include <climits>
#include <cstdlib>
#include <cstring>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace engine {
namespace {

bool StartsWith(const std::vector<uint8_t>& bytes, const char* magic) {
    size_t n = std::strlen(magic);
    return bytes.size() >= n && std::memcmp(bytes.data(), magic, n) == 0;
}

std::shared_ptr<AudioClip> DecodeWav(std::string name, const std::vector<uint8_t>& bytes) {
    SDL_AudioSpec wavFormat{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 makes SDL close rw itself, also when loading fails.
    if (!SDL_LoadWAV_RW(rw, 1, &wavFormat, &buffer, &length)) {
        LogError("AudioClip {}: cannot read WAV ({})", name, SDL_GetError());
        return nullptr;
    }
    SDL_AudioCVT cvt;
    // Channels and rate are the same on both sides, so only the sample format is converted.
    if (SDL_BuildAudioCVT(&cvt, wavFormat.format, wavFormat.channels, wavFormat.freq, AUDIO_S16SYS,
                          wavFormat.channels, wavFormat.freq) < 0) {
        LogError("AudioClip {}: unsupported WAV sample format ({})", name, SDL_GetError());
        SDL_FreeWAV(buffer);
        return nullptr;
    }
    // SDL converts in place, so the buffer must have room for the largest intermediate result:
    // 1000 bytes of 8-bit sound need 2000 as 16-bit.
    std::vector<Uint8> work(static_cast<size_t>(length) * (cvt.len_mult > 0 ? cvt.len_mult : 1));
    std::memcpy(work.data(), buffer, length);
    SDL_FreeWAV(buffer);
    cvt.buf = work.data();
    cvt.len = static_cast<int>(length);
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
        LogError("AudioClip {}: cannot convert WAV ({})", name, SDL_GetError());
        return nullptr;
    }
    // len_cvt is filled in by the conversion; without one the loaded length applies. The division
    // below drops an odd last byte.
    const size_t outBytes = cvt.needed ? static_cast<size_t>(cvt.len_cvt) : length;
    std::vector<int16_t> samples(outBytes / sizeof(int16_t));
    std::memcpy(samples.data(), work.data(), samples.size() * sizeof(int16_t));
    return std::make_shared<AudioClip>(std::move(name), wavFormat.freq, wavFormat.channels,
                                       std::move(samples));
}

std::shared_ptr<AudioClip> DecodeOgg(std::string name, const std::vector<uint8_t>& bytes) {
    int channels = 0, rate = 0;
    short* output = nullptr;
    int frames = stb_vorbis_decode_memory(bytes.data(), static_cast<int>(bytes.size()), &channels,
                                          &rate, &output);
    // The decoder allocates output with malloc, so it is released with free on both paths; free
    // accepts null.
    if (frames < 0 || !output || channels <= 0 || rate <= 0) {
        std::free(output);
        LogError("AudioClip {}: cannot decode Ogg Vorbis data", name);
        return nullptr;
    }
    // A frame is one sample per channel, so 44100 stereo frames are 88200 values. The cast comes
    // first so the product is not computed in int.
    std::vector<int16_t> samples(output, output + static_cast<size_t>(frames) * channels);
    std::free(output);
    return std::make_shared<AudioClip>(std::move(name), rate, channels, std::move(samples));
}

}  // namespace

float AudioClip::length() const {
    if (mFrequency <= 0 || mChannels <= 0) return 0.f;
    // Samples of all channels are counted together: 88200 values / 2 channels / 44100 Hz is 1
    // second.
    return static_cast<float>(static_cast<double>(mSamples.size()) / mChannels / mFrequency);
}

std::shared_ptr<AudioClip> AudioClip::Decode(std::string name, const std::vector<uint8_t>& bytes) {
    // Both decoders take the size as an int, so their casts rely on this limit.
    if (bytes.size() > static_cast<size_t>(INT_MAX)) {
        LogError("AudioClip {}: file too large", name);
        return nullptr;
    }
    if (StartsWith(bytes, "RIFF")) return DecodeWav(std::move(name), bytes);
    if (StartsWith(bytes, "OggS")) return DecodeOgg(std::move(name), bytes);
    LogError("AudioClip {}: neither WAV nor Ogg Vorbis data", name);
    return nullptr;
}

}  // namespace engine
