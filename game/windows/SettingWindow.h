#pragma once
// The settings panel: sound on/off and vibration on/off, stored with the game's data, and the
// save backup: EXPORT copies the save's short text to the clipboard (and writes it as a file in
// the data folder, or downloads it in the browser); IMPORT reads one from the clipboard (or a
// file in the browser), checks all of it and asks before it replaces the current game. Sound
// off silences both the music and the sound effects.
#include "engine/core/Event.h"
#include "engine/scene/ComponentFields.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/ui/BaseWindowWrapper.h"

#include <optional>
#include <string>

class SettingWindow final : public Vornex::UI::BaseWindowWrapper<SettingWindow> {
    GS_COMPONENT(SettingWindow)
public:
    engine::Ref<engine::Button> btnSound;
    engine::Ref<engine::Text> txtSound;
    engine::Ref<engine::Button> btnVibration;
    engine::Ref<engine::Text> txtVibration;
    engine::Ref<engine::Button> btnExport;
    engine::Ref<engine::Button> btnImport;
    engine::Ref<engine::Text> txtImport;
    engine::Ref<engine::Button> btnImportFile;
    engine::Ref<engine::Text> txtStatus;
    engine::Ref<engine::Button> btnClose;

    /// Gives the audio the stored sound setting; the game calls it once at start-up.
    static void ApplyStoredSettings();

    void OnPreOpen() override;
    void InitMsg() override;
    static const engine::ComponentFields& Fields();

    /// Checks a save brought from elsewhere; a sound one opens the confirmation, anything else
    /// says on the panel why it cannot be imported.
    void ImportText(const std::optional<std::string>& text, const std::string& from);

private:
    void RefreshView();
    void OnSound();
    void OnVibration();
    void OnExport();
    void OnImport();
    void OnImportFile();
    void ShowStatus(const std::string& text, bool refusal);
};
