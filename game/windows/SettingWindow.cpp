#include "game/windows/SettingWindow.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "framework/core/Util.h"
#include "framework/data/SoundMgr.h"
#include "game/economy/DataMgr.h"

namespace {

const char* OnOff(bool on) {
    return on ? "ON" : "OFF";
}

void ApplySound(bool on) {
    if (SoundMgr* sound = SoundMgr::Instance()) {
        sound->SetSoundVo(1, !on);
        sound->SetMusicVol(1, !on);
    }
}

}  // namespace

void SettingWindow::ApplyStoredSettings() {
    DataMgr* data = DataMgr::Instance();
    if (data && data->KeySound) ApplySound(data->KeySound->Val());
}

void SettingWindow::InitMsg() {
    if (btnSound) mSubscriptions += btnSound->onClick().Add([this] { OnSound(); });
    if (btnVibration) mSubscriptions += btnVibration->onClick().Add([this] { OnVibration(); });
    if (btnClose) mSubscriptions += btnClose->onClick().Add([this] { CloseWindow(); });
}

void SettingWindow::RefreshView() {
    DataMgr* data = DataMgr::Instance();
    if (!data || !data->KeySound || !data->KeyVibration) return;
    Util::SetText(txtSound.Get(), "SOUND {0}", OnOff(data->KeySound->Val()));
    Util::SetText(txtVibration.Get(), "VIBRATION {0}", OnOff(data->KeyVibration->Val()));
}

void SettingWindow::OnSound() {
    DataMgr* data = DataMgr::Instance();
    if (!data || !data->KeySound) return;
    data->KeySound->SetVal(!data->KeySound->Val());
    ApplySound(data->KeySound->Val());
    RefreshView();
}

void SettingWindow::OnVibration() {
    DataMgr* data = DataMgr::Instance();
    if (!data || !data->KeyVibration) return;
    data->KeyVibration->SetVal(!data->KeyVibration->Val());
    RefreshView();
}

const engine::ComponentFields& SettingWindow::Fields() {
    static const engine::ComponentFields table{
        GS_FIELDS(SettingWindow, btnSound, txtSound, btnVibration, txtVibration, btnClose)};
    return table;
}
