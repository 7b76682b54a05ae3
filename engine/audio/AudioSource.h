#pragma once
// A sound emitter on a scene object: one clip played (optionally looping) with Play, any number
// of overlapping one-shots with PlayOneShot, and a volume that applies to both. Sounds stop
// when the component is disabled or destroyed.
#include "engine/audio/AudioDevice.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentFields.h"

#include <memory>
#include <vector>

namespace engine {

class AudioSource final : public Component {
    GS_COMPONENT(AudioSource)
public:
    const std::shared_ptr<const AudioClip>& clip() const { return mClip; }
    void SetClip(std::shared_ptr<const AudioClip> clip) { mClip = std::move(clip); }
    bool loop() const { return mLoop; }
    void SetLoop(bool loop) { mLoop = loop; }
    float volume() const { return mVolume; }
    /// Clamped to [0, 1]; applies at once to everything this source is playing.
    void SetVolume(float volume);

    /// Restarts the clip from its beginning.
    void Play();
    void Stop();
    /// True while the clip started by Play is sounding.
    bool isPlaying() const;
    /// Plays `clip` once on top of whatever plays, at volume × volumeScale.
    void PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volumeScale = 1.f);

    void OnDisable() override;
    void OnDestroy() override;
    /// Fields: "clip" (asset path under Sound/…, without extension), "loop", "volume".
    static const engine::ComponentFields& Fields();
    void ReadClip(const nlohmann::json& fields, engine::PrefabContext& context);

private:
    void StopAll();

    std::shared_ptr<const AudioClip> mClip;
    bool mLoop = false;
    float mVolume = 1.f;
    VoiceId mVoice = 0;
    struct OneShot {
        VoiceId voice;
        float scale;
    };
    std::vector<OneShot> mOneShots;
};

}  // namespace engine
