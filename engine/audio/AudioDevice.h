#pragma once
// Where audio sources send their sounds. The desktop and phone builds play through SDL2_mixer;
// headless runs and tests use the null device, which plays nothing but keeps the same voice
// bookkeeping (a one-shot voice ends after its clip's length), so game logic behaves alike.
#include "engine/assets/AudioClip.h"
#include "engine/core/EngineState.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

/// A playing sound; 0 is "no voice".
using VoiceId = int;

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual const char* Name() const = 0;
    /// Starts `clip` (looping forever when `loop`) at `volume` in [0, 1]; 0 when it cannot.
    virtual VoiceId Play(const std::shared_ptr<const AudioClip>& clip, bool loop, float volume) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    virtual bool IsPlaying(VoiceId voice) const = 0;
    /// Seconds of sound the output has produced since it opened: a sound started now is heard
    /// from about there on. Negative where there is no real output (the null device).
    virtual double OutputSeconds() const { return -1.0; }
};

/// Plays nothing. Remembers the latest requests, so tests can see what would have been heard;
/// a headless game runs for days on this device, so the oldest half goes once the list is full.
class NullAudioDevice : public AudioDevice {
public:
    static constexpr size_t kKeptRequests = 4096;

    struct PlayRequest {
        std::string clip;
        bool loop;
        float volume;
    };

    const char* Name() const override { return "null"; }
    VoiceId Play(const std::shared_ptr<const AudioClip>& clip, bool loop, float volume) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    bool IsPlaying(VoiceId voice) const override;

    /// In the order asked, the latest last; at most kKeptRequests.
    const std::vector<PlayRequest>& Requests() const { return mRequests; }
    /// Volume last set for a voice that is still known, or -1.
    float VolumeOf(VoiceId voice) const;

private:
    struct Voice {
        VoiceId id;
        float endsAt;  // unscaled seconds; negative for a loop
        float volume;
    };
    std::vector<Voice> mVoices;
    std::vector<PlayRequest> mRequests;
    VoiceId mNextId = 1;
};

/// The process's audio output. Until OpenDefault succeeds, the null device serves.
class Audio {
public:
    static AudioDevice& Device();
    /// Opens SDL2_mixer on the default output (SDL's own driver choice); falls back to the
    /// null device with a logged warning when no output can be opened.
    static bool OpenDefault();
    /// Closes the mixer (if open) and returns to a fresh null device.
    static void UseNull();
    /// The null device when it is current, else nullptr (for tests).
    static NullAudioDevice* Null();
    /// The null device for a new engine context; an open mixer closes when it ends.
    static std::unique_ptr<ModuleState> NewContextState();
};

}  // namespace engine
