#pragma once
// The settings panel: sound on/off and vibration on/off, stored with the game's data. Sound
// off silences both the music and the sound effects.
#include "engine/core/Event.h"
#include "engine/scene/ComponentFields.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/ui/BaseWindowWrapper.h"

class SettingWindow final : public Vornex::UI::BaseWindowWrapper<SettingWindow> {
    GS_COMPONENT(SettingWindow)
public:
    engine::Ref<engine::Button> btnSound;
    engine::Ref<engine::Text> txtSound;
    engine::Ref<engine::Button> btnVibration;
    engine::Ref<engine::Text> txtVibration;
    engine::Ref<engine::Button> btnClose;

    /// Gives the audio the stored sound setting; the game calls it once at start-up.
    static void ApplyStoredSettings();

    void OnPreOpen() override { RefreshView(); }
    void InitMsg() override;
    static const engine::ComponentFields& Fields();

private:
    void RefreshView();
    void OnSound();
    void OnVibration();
};
