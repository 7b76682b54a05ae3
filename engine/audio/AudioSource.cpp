/*
 * Turns a component's play, stop and volume requests into voices on the current audio device. The
 * main clip holds one voice id, while overlapping one-shots are listed with their own scales so a
 * later volume change can reach them. Disabling or destroying the component stops both kinds.
 */
#include "engine/audio/AudioSource.h"

#include "engine/assets/Resources.h"
#include "engine/scene/Prefab.h"

#include <algorithm>

namespace engine {

void AudioSource::SetVolume(float volume) {
    mVolume = std::clamp(volume, 0.f, 1.f);
    AudioDevice& device = Audio::Device();
    if (mVoice) device.SetVolume(mVoice, mVolume);
    for (const OneShot& s : mOneShots) device.SetVolume(s.voice, mVolume * s.scale);
}

void AudioSource::Play() {
    AudioDevice& device = Audio::Device();
    if (mVoice) device.Stop(mVoice);
    // With no clip set the id becomes 0, so isPlaying reports false after the old voice was
    // stopped.
    mVoice = mClip ? device.Play(mClip, mLoop, mVolume) : 0;
}

void AudioSource::Stop() {
    if (mVoice) Audio::Device().Stop(mVoice);
    mVoice = 0;
}

bool AudioSource::isPlaying() const {
    return mVoice && Audio::Device().IsPlaying(mVoice);
}

void AudioSource::PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volumeScale) {
    if (!clip) return;
    AudioDevice& device = Audio::Device();
    // Finished one-shots are dropped here, which keeps the list from growing with each sound.
    std::erase_if(mOneShots, [&](const OneShot& s) { return !device.IsPlaying(s.voice); });
    const float scale = std::max(volumeScale, 0.f);
    // Volume 0.5 with scale 3 plays at 1, not 1.5. The uncapped scale is kept, so lowering the
    // volume to 0.2 later gives 0.6.
    if (VoiceId voice = device.Play(clip, false, std::min(mVolume * scale, 1.f)))
        mOneShots.push_back({voice, scale});
}

void AudioSource::StopAll() {
    Stop();
    for (const OneShot& s : mOneShots) Audio::Device().Stop(s.voice);
    mOneShots.clear();
}

void AudioSource::OnDisable() {
    StopAll();
}
void AudioSource::OnDestroy() {
    StopAll();
}

const ComponentFields& AudioSource::Fields() {
    static const ComponentFields table{{"clip", &AudioSource::ReadClip},
                                       {"loop", &AudioSource::mLoop},
                                       {"volume", &AudioSource::SetVolume}};
    return table;
}

void AudioSource::ReadClip(const nlohmann::json& fields, PrefabContext& context) {
    std::string clipPath;
    if (prefab::Read(fields, "clip", clipPath, context) && !clipPath.empty()) {
        mClip = Resources::LoadAudioClip(clipPath);
        if (!mClip) context.ReportError("audio clip " + clipPath + " not found");
    }
}

}  // namespace engine
