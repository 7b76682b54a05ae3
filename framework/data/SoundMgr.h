#pragma once
// Music and sound effects: a looping source for music and a source for one-shot sounds, both
// on child objects of the manager's scene object. A sound name plays at most once per playCD
// seconds of game time. Every button click plays SoundNames::ButtonTap.
#include "engine/audio/AudioSource.h"
#include "engine/core/Subscription.h"
#include "framework/core/SingletonMonoBehavior.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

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
    void OnDestroy() override;

    /// Loads "Sound/<name>" and plays it as the music.
    void PlayMusic(std::string_view name);
    /// Length in seconds of the music clip (0 without one).
    float GetMusicLength() const;
    /// Name of the music clip playing now; empty when none plays.
    std::string PlayingMusic() const;
    /// Plays "Sound/<name>" once, unless that name played less than playCD seconds ago.
    void PlaySound(std::string_view name);
    void SetMusicVol(float volume, bool close);
    void SetSoundVo(float volume, bool close);

    /// PlaySound on the scene's manager; nothing when the scene has none (tests of one part).
    static void Play(std::string_view name);

private:
    /// The sources exist from the first update; a call before it creates them at once.
    void EnsureSources();
    /// The clip, or nothing; a missing clip is reported the first time only, so a sound the
    /// package lacks cannot flood the log at every tap.
    std::shared_ptr<const engine::AudioClip> Clip(std::string_view name);

    std::unordered_set<std::string> mMissing;
    engine::Subscription mButtonClicks;
};
