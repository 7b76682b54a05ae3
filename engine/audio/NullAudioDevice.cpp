/*
 * Simulates playback by the clock: each voice stores the time it ends, and queries compare that
 * with the current unscaled time. Nothing runs in the background, so finished voices linger until
 * the next Play removes them.
 */
#include "engine/audio/AudioDevice.h"

#include "engine/core/Time.h"

#include <algorithm>
#include <cstddef>

namespace engine {

VoiceId NullAudioDevice::Play(const std::shared_ptr<const AudioClip>& clip, bool loop,
                              float volume) {
    if (!clip) return 0;
    // On reaching 4096 entries the oldest 2048 go at once, so the cost of shifting the list is
    // paid rarely.
    if (mRequests.size() >= kKeptRequests)
        mRequests.erase(mRequests.begin(),
                        mRequests.begin() + static_cast<std::ptrdiff_t>(kKeptRequests / 2));
    mRequests.push_back({clip->name(), loop, volume});
    const float now = Time::unscaledTime();
    std::erase_if(mVoices, [now](const Voice& v) { return v.endsAt >= 0 && v.endsAt <= now; });
    VoiceId id = mNextId++;
    // A 2.5 second clip started at 10 ends at 12.5; a loop gets -1, which the pruning above skips,
    // so it lasts until Stop.
    mVoices.push_back({id, loop ? -1.f : now + clip->length(), volume});
    return id;
}

void NullAudioDevice::Stop(VoiceId voice) {
    std::erase_if(mVoices, [voice](const Voice& v) { return v.id == voice; });
}

void NullAudioDevice::SetVolume(VoiceId voice, float volume) {
    for (Voice& v : mVoices)
        if (v.id == voice) v.volume = volume;
}

bool NullAudioDevice::IsPlaying(VoiceId voice) const {
    const float now = Time::unscaledTime();
    return std::any_of(mVoices.begin(), mVoices.end(), [&](const Voice& v) {
        // The end time itself counts as finished, matching the test used for pruning in Play.
        return v.id == voice && (v.endsAt < 0 || v.endsAt > now);
    });
}

// A voice that has run out still reports its volume until it is pruned.
float NullAudioDevice::VolumeOf(VoiceId voice) const {
    for (const Voice& v : mVoices)
        if (v.id == voice) return v.volume;
    return -1.f;
}

}  // namespace engine
