/*
 * Sends one switch to effects and music alike, passing its inverse as the second argument.
 */
#include "game/world/SoundSetting.h"

#include "framework/data/SoundMgr.h"
#include "game/economy/DataMgr.h"

void ApplySoundSetting(bool on) {
    SoundMgr* sound = SoundMgr::Instance();
    sound->SetSoundVo(1, !on);
    sound->SetMusicVol(1, !on);
}

void ApplyStoredSoundSetting() {
    ApplySoundSetting(DataMgr::Instance()->KeySound->Val());
}
