/*
 * Plays music on one looping source and effects on another, both created on demand as child
 * objects. Names go through Clip, which remembers those that failed to load; effects first pass
 * the per-name interval kept in playRecord. Button clicks reach PlaySound through a subscription
 * that lasts from Start to OnDestroy.
 */
#include "framework/data/SoundMgr.h"

#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "framework/data/LocalAssetMgr.h"
#include "framework/data/SoundNames.h"

void SoundMgr::Start() {
    EnsureSources();
    // Through the manager's weak reference: a click after it is gone plays nothing.
    engine::Ref<SoundMgr> self(this);
    mButtonClicks = engine::Button::AnyClicked().Add([self](engine::Button&) {
        if (self) self->PlaySound(SoundNames::ButtonTap);
    });
}

void SoundMgr::OnDestroy() {
    mButtonClicks.Reset();
}

// Each source is checked by itself, so repeated calls add nothing and the playing methods may run
// before Start.
void SoundMgr::EnsureSources() {
    if (!bgSource) {
        auto* music = engine::GameObject::Create("musicBg", transform());
        bgSource = music->AddComponent<engine::AudioSource>();
        bgSource->SetLoop(true);
    }
    if (!soundSource) {
        auto* sound = engine::GameObject::Create("soundGo", transform());
        soundSource = sound->AddComponent<engine::AudioSource>();
    }
}

std::shared_ptr<const engine::AudioClip> SoundMgr::Clip(std::string_view name) {
    std::string key(name);
    if (mMissing.count(key)) return nullptr;
    auto clip = LocalAssetMgr::Instance().Load_Music(key);
    // A name that failed once is not asked for again by this manager, even if its clip could be
    // loaded later.
    if (!clip) mMissing.insert(std::move(key));
    return clip;
}

void SoundMgr::PlayMusic(std::string_view name) {
    EnsureSources();
    auto clip = Clip(name);
    // A name without a clip leaves the current music as it is.
    if (!clip) return;
    engine::LogInfo("PlayMusic {}", name);
    bgSource->SetClip(std::move(clip));
    bgSource->Play();
}

float SoundMgr::GetMusicLength() const {
    return bgSource && bgSource->clip() ? bgSource->clip()->length() : 0.f;
}

std::string SoundMgr::PlayingMusic() const {
    return bgSource && bgSource->clip() && bgSource->isPlaying() ? bgSource->clip()->name()
                                                                 : std::string();
}

void SoundMgr::PlaySound(std::string_view name) {
    const float now = engine::Time::time();
    std::string key(name);
    // A refused call does not move the recorded time: with playCD 0.1, a call at 0 s plays, one at
    // 0.06 s is refused and one at 0.12 s plays.
    if (auto it = playRecord.find(key); it != playRecord.end() && now - it->second < playCD) return;
    playRecord[key] = now;
    EnsureSources();
    if (auto clip = Clip(name)) {
        soundSource->PlayOneShot(clip);
        // Where the sound lands in the output lets a recording be checked against the log;
        // without a real output (headless runs, tests) there is nothing to check.
        const double at = engine::Audio::Device().OutputSeconds();
        if (at >= 0) engine::LogInfo("PlaySound {} (output at {:.3f} s)", name, at);
    }
}

void SoundMgr::SetMusicVol(float volume, bool close) {
    EnsureSources();
    // Closing mutes the source without stopping it; the caller passes the volume again to bring
    // the music back.
    bgSource->SetVolume(close ? 0.f : volume);
}

void SoundMgr::SetSoundVo(float volume, bool close) {
    EnsureSources();
    soundSource->SetVolume(close ? 0.f : volume);
}

void SoundMgr::Play(std::string_view name) {
    if (HasInstance()) Instance()->PlaySound(name);
}
