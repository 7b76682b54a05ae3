/*
 * Plays clips through SDL2_mixer, converting each to the output's format once and reusing the
 * result. Callers hold voice ids while the mixer knows only channels, which it reuses; two maps
 * kept in step by Play translate between them. A post-mix callback counts the bytes produced, and
 * OutputSeconds turns that count into time.
 */
#include "engine/audio/SdlMixerAudioDevice.h"

#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {
namespace {
constexpr int kInitialChannels = 16;

// The mixer runs this on its audio thread, hence the atomic. Relaxed order is enough because the
// counter guards no other data.
void CountMixed(void* device, Uint8*, int bytes) {
    static_cast<std::atomic<uint64_t>*>(device)->fetch_add(static_cast<uint64_t>(bytes),
                                                           std::memory_order_relaxed);
}
}  // namespace

// Starts the audio subsystem, then the mixer. A failure at the second step undoes the first, so a
// null result leaves nothing open.
std::unique_ptr<SdlMixerAudioDevice> SdlMixerAudioDevice::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        LogWarning("Audio: no audio output ({}); sounds are muted", SDL_GetError());
        return nullptr;
    }
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        LogWarning("Audio: cannot open the mixer ({}); sounds are muted", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    // The output may open with another rate or channel count than requested. Conversion and timing
    // both depend on the real values, so they are queried here.
    Mix_QuerySpec(&frequency, &format, &channels);
    Mix_AllocateChannels(kInitialChannels);
    std::unique_ptr<SdlMixerAudioDevice> device(
        new SdlMixerAudioDevice(frequency, format, channels));
    // The callback keeps a raw pointer into the device. The object sits on the heap, so returning
    // the unique_ptr does not move the counter.
    Mix_SetPostMix(&CountMixed, &device->mMixedBytes);
    return device;
}

SdlMixerAudioDevice::SdlMixerAudioDevice(int frequency, uint16_t format, int channels)
    : mChannelVoice(kInitialChannels, 0),
      mFrequency(frequency),
      mFormat(format),
      mChannels(channels) {}

// Order matters: the callback is detached before the counter it writes to goes away, and channels
// are halted before their chunks are freed. The chunks go before the mixer closes, and the
// subsystem is released last.
SdlMixerAudioDevice::~SdlMixerAudioDevice() {
    Mix_SetPostMix(nullptr, nullptr);
    Mix_HaltChannel(-1);
    for (auto& [key, converted] : mChunks) Mix_FreeChunk(converted.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Returns the clip in the output's format, converting on first use. Results are cached by the
// clip's address; failures are not, so they are tried again on the next Play.
Mix_Chunk* SdlMixerAudioDevice::ChunkFor(const std::shared_ptr<const AudioClip>& clip) {
    if (auto it = mChunks.find(clip.get()); it != mChunks.end()) return it->second.chunk;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip->channels()),
                          clip->frequency(), mFormat, static_cast<Uint8>(mChannels),
                          mFrequency) < 0) {
        LogError("Audio: cannot convert {} ({})", clip->name(), SDL_GetError());
        return nullptr;
    }
    const size_t inBytes = clip->samples().size() * sizeof(int16_t);
    Converted converted{clip, {}, nullptr};
    // SDL converts in place and may need more room than the input takes: with a len_mult of 2,
    // 1000 bytes of samples need a 2000 byte buffer.
    converted.pcm.resize(inBytes * static_cast<size_t>(std::max(cvt.len_mult, 1)));
    if (inBytes > 0) std::memcpy(converted.pcm.data(), clip->samples().data(), inBytes);
    cvt.buf = converted.pcm.data();
    cvt.len = static_cast<int>(inBytes);
    if (cvt.needed) {
        if (SDL_ConvertAudio(&cvt) < 0) {
            LogError("Audio: cannot convert {} ({})", clip->name(), SDL_GetError());
            return nullptr;
        }
        // Cuts the buffer to the converted length; otherwise the leftover working space would be
        // played as sound.
        converted.pcm.resize(static_cast<size_t>(cvt.len_cvt));
    }
    // A clip without samples gives no chunk and no log message, so Play returns 0 for it.
    if (converted.pcm.empty()) return nullptr;
    // The chunk points into pcm without copying it, so pcm must keep its storage when moved into
    // the map and must outlive the chunk.
    converted.chunk =
        Mix_QuickLoad_RAW(converted.pcm.data(), static_cast<Uint32>(converted.pcm.size()));
    if (!converted.chunk) {
        LogError("Audio: cannot load {} ({})", clip->name(), Mix_GetError());
        return nullptr;
    }
    return mChunks.emplace(clip.get(), std::move(converted)).first->second.chunk;
}

VoiceId SdlMixerAudioDevice::Play(const std::shared_ptr<const AudioClip>& clip, bool loop,
                                  float volume) {
    if (!clip) return 0;
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return 0;
    // Channel -1 asks for any free channel; the last argument is the number of repeats, where -1
    // means forever and 0 plays once.
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) {  // every channel busy: grow and try once more
        // Doubling takes the 16 initial channels to 32, then 64. The voice table grows with them,
        // new entries starting at 0 for no voice.
        const int more = static_cast<int>(mChannelVoice.size()) * 2;
        Mix_AllocateChannels(more);
        mChannelVoice.resize(static_cast<size_t>(more), 0);
        channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        if (channel < 0) {
            LogWarning("Audio: cannot play {} ({})", clip->name(), Mix_GetError());
            return 0;
        }
    }
    if (static_cast<size_t>(channel) >= mChannelVoice.size())
        mChannelVoice.resize(static_cast<size_t>(channel) + 1, 0);
    const VoiceId id = mNextId++;
    // The channel may still be mapped to a voice that has ended. Dropping that id keeps its holder
    // from controlling the new sound: if voice 9 takes over the channel of voice 3, Stop(3) finds
    // nothing.
    if (VoiceId previous = mChannelVoice[static_cast<size_t>(channel)]; previous != 0)
        mVoiceChannel.erase(previous);
    mChannelVoice[static_cast<size_t>(channel)] = id;
    mVoiceChannel[id] = channel;
    // The channel is known only once playback has begun, so the volume is set afterwards. It also
    // replaces whatever level the channel's previous voice left. With MIX_MAX_VOLUME at 128, a
    // volume of 0.5 becomes 64.
    Mix_Volume(channel,
               static_cast<int>(std::lround(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME)));
    return id;
}

// Gives -1 for an unknown or replaced voice, and for 0. Callers must test for it, because the
// mixer reads channel -1 as every channel.
int SdlMixerAudioDevice::ChannelOf(VoiceId voice) const {
    auto it = mVoiceChannel.find(voice);
    return it == mVoiceChannel.end() ? -1 : it->second;
}

// The voice stays mapped after the halt; Play removes the entry when it reuses the channel.
void SdlMixerAudioDevice::Stop(VoiceId voice) {
    if (int channel = ChannelOf(voice); channel >= 0) Mix_HaltChannel(channel);
}

void SdlMixerAudioDevice::SetVolume(VoiceId voice, float volume) {
    if (int channel = ChannelOf(voice); channel >= 0)
        Mix_Volume(channel,
                   static_cast<int>(std::lround(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME)));
}

double SdlMixerAudioDevice::OutputSeconds() const {
    // Bytes per second are rate times channels times sample size: 44100 Hz, 2 channels and 16 bits
    // give 176400, so 352800 mixed bytes are 2 seconds.
    const double bytesPerSecond =
        static_cast<double>(mFrequency) * mChannels * (SDL_AUDIO_BITSIZE(mFormat) / 8);
    return bytesPerSecond > 0
               ? static_cast<double>(mMixedBytes.load(std::memory_order_relaxed)) / bytesPerSecond
               : 0.0;
}

bool SdlMixerAudioDevice::IsPlaying(VoiceId voice) const {
    int channel = ChannelOf(voice);
    // A mapped voice may have run to its end, so the mixer is asked whether its channel is still
    // active.
    return channel >= 0 && Mix_Playing(channel) != 0;
}

}  // namespace engine
