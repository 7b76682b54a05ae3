#include "game/windows/SettingWindow.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "framework/core/Util.h"
#include "game/economy/DataMgr.h"
#include "game/world/SoundSetting.h"

namespace {

const char* OnOff(bool on) {
    return on ? "ON" : "OFF";
}

}  // namespace

void SettingWindow::ApplyStoredSettings() {
    ApplyStoredSoundSetting();
}

void SettingWindow::InitMsg() {
    if (btnSound) mSubscriptions += btnSound->onClick().Add([this] { OnSound(); });
    if (btnVibration) mSubscriptions += btnVibration->onClick().Add([this] { OnVibration(); });
    if (btnClose) mSubscriptions += btnClose->onClick().Add([this] { CloseWindow(); });
}

void SettingWindow::RefreshView() {
    DataMgr* data = DataMgr::Instance();
    Util::SetText(txtSound.Get(), "SOUND {0}", OnOff(data->KeySound->Val()));
    Util::SetText(txtVibration.Get(), "VIBRATION {0}", OnOff(data->KeyVibration->Val()));
}

void SettingWindow::OnSound() {
    DataMgr* data = DataMgr::Instance();
    data->KeySound->SetVal(!data->KeySound->Val());
    ApplySoundSetting(data->KeySound->Val());
    RefreshView();
}

void SettingWindow::OnVibration() {
    DataMgr* data = DataMgr::Instance();
    data->KeyVibration->SetVal(!data->KeyVibration->Val());
    RefreshView();
}

const engine::ComponentFields& SettingWindow::Fields() {
    static const engine::ComponentFields table{
        GS_FIELDS(SettingWindow, btnSound, txtSound, btnVibration, txtVibration, btnClose)};
    return table;
}
