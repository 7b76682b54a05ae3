#include "game/world/SoundSetting.h"

#include "framework/data/SoundMgr.h"
#include "game/economy/DataMgr.h"

void ApplySoundSetting(bool on) {
    if (SoundMgr* sound = SoundMgr::Instance()) {
        sound->SetSoundVo(1, !on);
        sound->SetMusicVol(1, !on);
    }
}

void ApplyStoredSoundSetting() {
    DataMgr* data = DataMgr::Instance();
    if (data && data->KeySound) ApplySoundSetting(data->KeySound->Val());
}
