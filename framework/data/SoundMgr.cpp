#include "framework/data/SoundMgr.h"

#include "engine/core/Time.h"
#include "framework/data/LocalAssetMgr.h"

void SoundMgr::Start() {
    EnsureSources();
}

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

void SoundMgr::PlayMusic(const std::string& name) {
    EnsureSources();
    auto clip = LocalAssetMgr::Instance().Load_Music(name);
    if (!clip) return;
    bgSource->SetClip(std::move(clip));
    bgSource->Play();
}

float SoundMgr::GetMusicLength() const {
    return bgSource && bgSource->clip() ? bgSource->clip()->length() : 0.f;
}

void SoundMgr::PlaySound(const std::string& name) {
    const float now = engine::Time::time();
    if (auto it = playRecord.find(name); it != playRecord.end() && now - it->second < playCD)
        return;
    playRecord[name] = now;
    EnsureSources();
    if (auto clip = LocalAssetMgr::Instance().Load_Music(name)) soundSource->PlayOneShot(clip);
}

void SoundMgr::SetMusicVol(float volume, bool close) {
    EnsureSources();
    bgSource->SetVolume(close ? 0.f : volume);
}

void SoundMgr::SetSoundVo(float volume, bool close) {
    EnsureSources();
    soundSource->SetVolume(close ? 0.f : volume);
}
