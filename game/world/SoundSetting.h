#pragma once
// The stored sound switch applied to the audio: off silences both the music and the effects.

/// Gives the audio the stored sound setting; the game calls it at start-up and the settings
/// window after each change.
void ApplyStoredSoundSetting();
/// Applies a sound switch to the audio at once.
void ApplySoundSetting(bool on);
