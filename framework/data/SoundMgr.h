#pragma once
// Music and sound effects: a looping source for music and a source for one-shot sounds, both
// on child objects of the manager's scene object. A sound name plays at most once per playCD
// seconds of game time.
#include "engine/audio/AudioSource.h"
#include "framework/core/SingletonMonoBehavior.h"

#include <string>
#include <unordered_map>

class SoundMgr : public SingletonMonoBehavior<SoundMgr> {
    GS_COMPONENT(SoundMgr)
public:
    engine::Ref<engine::AudioSource> soundSource;
    engine::Ref<engine::AudioSource> bgSource;
    /// Game time each sound name last played.
    std::unordered_map<std::string, float> playRecord;
    float playCD = 0.1f;

    /// Creates "musicBg" (looping, bgSource) and "soundGo" (soundSource).
    void Start() override;

    /// Loads "Sound/<name>" and plays it as the music.
    void PlayMusic(const std::string& name);
    /// Length in seconds of the music clip (0 without one).
    float GetMusicLength() const;
    /// Plays "Sound/<name>" once, unless that name played less than playCD seconds ago.
    void PlaySound(const std::string& name);
    void SetMusicVol(float volume, bool close);
    void SetSoundVo(float volume, bool close);

private:
    /// The sources exist from the first update; a call before it creates them at once.
    void EnsureSources();
};
