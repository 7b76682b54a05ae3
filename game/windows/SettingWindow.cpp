/*
 * Switches sound and vibration, and takes the player's save out of the game or brings one in. The
 * switches write to the data manager's stored values and redraw the labels from them. Export
 * offers a download or else writes a file, and also fills the clipboard. Both imports, from
 * clipboard and from file, meet in ImportText, which checks the text and hands a good archive to
 * SaveImportWindow for confirmation. Results and refusals appear through ShowStatus.
 */
#include "game/windows/SettingWindow.h"

#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "engine/platform/Clipboard.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/SaveBackup.h"
#include "framework/core/Util.h"
#include "game/economy/DataMgr.h"
#include "game/economy/GameSave.h"
#include "game/windows/SaveImportWindow.h"
#include "game/world/SoundSetting.h"

#include <fmt/format.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace {

namespace fs = std::filesystem;

const char* OnOff(bool on) {
    return on ? "ON" : "OFF";
}

// "gearstack-save-20270104-013000.json", in local time, so the player finds the newest.
std::string ExportFileName() {
    return "gearstack-save-" +
           engine::WallClock::Civil(engine::WallClock::LocalNowClamped()).Stamp() + ".json";
}

// Beside the store: written whole under another name, then renamed, so a half-written backup
// never stands under the final name.
bool WriteBesideTheStore(const std::string& name, const std::string& text, fs::path& written,
                         std::string& error) {
    // Without a persistent store there is no folder to write beside, so the export relies on the
    // clipboard alone.
    if (!engine::PlayerPrefs::IsPersistent()) {
        error = "the game keeps no files here";
        return false;
    }
    written = fs::path(engine::PlayerPrefs::Location()).parent_path() / name;
    fs::path temp = written;
    // Appends to the file name without a separator, so "a.json" becomes "a.json.part" in the same
    // folder, where a rename need not copy data.
    temp += ".part";
    {
        // Binary mode keeps the text byte for byte, with no line-end translation. The inner block
        // closes the stream before the rename, which Windows can refuse for an open file.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << text;
        // Forces buffered text out first, so that a full disk shows up in the stream's state
        // tested below.
        out.flush();
        if (!out) {
            error = "cannot write " + temp.string();
            std::error_code ignored;
            fs::remove(temp, ignored);
            return false;
        }
    }
    std::error_code ec;
    fs::rename(temp, written, ec);
    if (!ec) return true;
    // The message is built before the clean-up, because remove writes its own result into ec.
    error = "cannot write " + written.string() + ": " + ec.message();
    fs::remove(temp, ec);
    return false;
}

}  // namespace

void SettingWindow::ApplyStoredSettings() {
    ApplyStoredSoundSetting();
}

void SettingWindow::OnPreOpen() {
    RefreshView();
    // Clears the message left from the last time the window was open.
    ShowStatus("", false);
    // Only the browser has a file picker (the desktop's files are in the data folder); there it
    // shares the row with the paste.
    const bool picker = engine::FileTransfer::CanPick();
    if (btnImportFile) btnImportFile->gameObject()->SetActive(picker);
    if (picker && btnImport) {
        if (auto* rect = btnImport->gameObject()->GetComponent<engine::RectTransform>()) {
            // Only the width and the horizontal position change; height and vertical position are
            // read back as they are. The values are absolute, so opening the window again does not
            // shift the button further.
            rect->SetSizeDelta({290, rect->sizeDelta().y});
            rect->SetAnchoredPosition({-155, rect->anchoredPosition().y});
        }
        if (txtImport) txtImport->SetText("PASTE");
    }
}

void SettingWindow::InitMsg() {
    if (btnSound) mSubscriptions += btnSound->onClick().Add([this] { OnSound(); });
    if (btnVibration) mSubscriptions += btnVibration->onClick().Add([this] { OnVibration(); });
    if (btnExport) mSubscriptions += btnExport->onClick().Add([this] { OnExport(); });
    if (btnImport) mSubscriptions += btnImport->onClick().Add([this] { OnImport(); });
    if (btnImportFile) mSubscriptions += btnImportFile->onClick().Add([this] { OnImportFile(); });
    if (btnClose) mSubscriptions += btnClose->onClick().Add([this] { CloseWindow(); });
}

void SettingWindow::RefreshView() {
    DataMgr* data = DataMgr::Instance();
    // Both stored values must exist before either label is written.
    if (!data || !data->KeySound || !data->KeyVibration) return;
    Util::SetText(txtSound.Get(), "SOUND {0}", OnOff(data->KeySound->Val()));
    Util::SetText(txtVibration.Get(), "VIBRATION {0}", OnOff(data->KeyVibration->Val()));
}

void SettingWindow::OnSound() {
    DataMgr* data = DataMgr::Instance();
    if (!data || !data->KeySound) return;
    data->KeySound->SetVal(!data->KeySound->Val());
    // The stored value alone would change nothing audible at once, so it is applied right after it
    // is saved.
    ApplySoundSetting(data->KeySound->Val());
    RefreshView();
}

void SettingWindow::OnVibration() {
    DataMgr* data = DataMgr::Instance();
    if (!data || !data->KeyVibration) return;
    data->KeyVibration->SetVal(!data->KeyVibration->Val());
    RefreshView();
}

// The file comes first, so its outcome is known when the clipboard answers and one status line can
// tell both. The file gets the ToFile form, the clipboard the ToText form.
void SettingWindow::OnExport() {
    const engine::SaveArchive archive = SaveBackup::Export(GameSave::kGameName);
    const std::string name = ExportFileName();
    std::string file;
    // A true result means the download was taken up; otherwise the save is written beside the
    // store.
    if (engine::FileTransfer::Offer(name, archive.ToFile())) {
        file = " and downloaded as " + name;
    } else {
        fs::path written;
        std::string error;
        if (WriteBesideTheStore(name, archive.ToFile(), written, error)) {
            file = "; also saved as " + written.string();
        } else {
            file = "; no file was written (" + error + ")";
            engine::LogWarning("Save export: {}", error);
        }
    }
    const size_t keys = archive.entries.size();
    // The browser says later whether the page may write the clipboard.
    engine::Clipboard::SetText(archive.ToText(), [this, file, keys](bool copied) {
        const std::string status =
            (copied ? "Save copied to the clipboard" : "The clipboard refused the save") + file;
        engine::LogInfo("Save exported: {} keys; {}", keys, status);
        ShowStatus(status, !copied);
    });
}

void SettingWindow::OnImport() {
    engine::Clipboard::RequestText(
        [this](std::optional<std::string> text) { ImportText(text, "the clipboard"); });
}

void SettingWindow::OnImportFile() {
    engine::FileTransfer::Pick([this](std::optional<std::string> text) {
        // No text from the picker leaves the window and its status as they were, while an empty
        // clipboard is reported by ImportText.
        if (text) ImportText(text, "the file");
    });
}

void SettingWindow::ImportText(const std::optional<std::string>& text, const std::string& from) {
    // Text made only of spaces, tabs and line ends counts as no save, so the player is told to
    // copy one and not that the save is broken.
    if (!text || text->find_first_not_of(" \t\r\n") == std::string::npos) {
        ShowStatus("There is no save in " + from + ": copy a save text first", true);
        return;
    }
    engine::SaveArchive archive;
    std::string why;
    // On success the archive is filled for the confirmation; on refusal the reason goes to the log
    // and the player, and this window stays open for another try.
    if (!SaveBackup::Prepare(*text, GameSave::kGameName, SaveSchema::Current(),
                             GameSave::LeaveTimeKey(), archive, why)) {
        engine::LogWarning("Save import from {} refused: {}", from, why);
        ShowStatus("This save cannot be imported: " + why, true);
        return;
    }
    // This window closes before the confirmation opens. Nothing of the current game is replaced
    // yet; that waits for the player's answer there.
    CloseWindow();
    SaveImportWindow::Show(std::move(archive));
}

void SettingWindow::ShowStatus(const std::string& text, bool refusal) {
    // The status line is optional, and without it messages are dropped here, though the export
    // result and a refused import still reach the log.
    if (!txtStatus) return;
    txtStatus->SetText(text);
    // Red is kept for alerts; a refusal is one.
    txtStatus->SetColor(refusal ? engine::Vector4(1.0f, 0.55f, 0.5f, 1.0f)
                                : engine::Vector4(0.81f, 0.88f, 0.94f, 1.0f));
}

const engine::ComponentFields& SettingWindow::Fields() {
    static const engine::ComponentFields table{
        GS_FIELDS(SettingWindow, btnSound, txtSound, btnVibration, txtVibration, btnExport,
                  btnImport, txtImport, btnImportFile, txtStatus, btnClose)};
    return table;
}
