/*
 * Owns the current audio device and swaps it between the null device and the mixer. The slot
 * starts with a null device and each swap installs a replacement, so callers of Device need no
 * null check.
 */
#include "engine/audio/AudioDevice.h"
#include "engine/audio/SdlMixerAudioDevice.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

struct AudioState {
    std::unique_ptr<AudioDevice> device = std::make_unique<NullAudioDevice>();
};

StateSlot<AudioState> gAudio;

std::unique_ptr<AudioDevice>& Current() {
    return gAudio->device;
}

}  // namespace

std::unique_ptr<ModuleState> Audio::NewContextState() {
    return gAudio.InstallFresh();
}

// The reference dies when OpenDefault or UseNull swaps the device, so fetch it anew instead of
// storing it.
AudioDevice& Audio::Device() {
    return *Current();
}

bool Audio::OpenDefault() {
    if (!Null()) return true;  // the mixer is already open
    std::unique_ptr<SdlMixerAudioDevice> mixer = SdlMixerAudioDevice::Open();
    // The null device stays current on failure, with its voices and requests intact.
    if (!mixer) return false;
    Current() = std::move(mixer);
    LogInfo("Audio: playing through {}", Current()->Name());
    return true;
}

void Audio::UseNull() {
    Current().reset();  // close the mixer before anything else touches SDL audio
    Current() = std::make_unique<NullAudioDevice>();
}

NullAudioDevice* Audio::Null() {
    return dynamic_cast<NullAudioDevice*>(Current().get());
}

}  // namespace engine
