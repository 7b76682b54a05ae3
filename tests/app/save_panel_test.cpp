/*
 * Drives the export and import buttons of the settings panel in a running game and follows a save
 * from the clipboard to the point where it waits to replace the current one. Export is checked in
 * both places it writes to, the clipboard and a file. A readable import first opens a confirm
 * window: Replace queues the save and asks the application to quit, while Cancel, like a refused
 * text, leaves nothing queued. The queue is not part of the running game, so it is emptied after
 * each test.
 */
#include "app/Launch.h"
#include "engine/core/Application.h"
#include "engine/platform/Clipboard.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/store/SaveArchive.h"
#include "framework/core/SaveBackup.h"
#include "framework/core/Util.h"
#include "framework/ui/WindowMgr.h"
#include "game/economy/DataMgr.h"
#include "game/windows/SaveImportWindow.h"
#include "game/windows/SettingWindow.h"
#include "support/ResealedSave.h"

#include "RunningGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

class SavePanelTest : public gs::test::RunningGame {
protected:
    SettingWindow* OpenSettings() {
        Vornex::UI::WindowMgr::Instance().OpenWindow<SettingWindow>();
        Frames(10);
        return SettingWindow::Instance();
    }
    static std::string Clipboard() {
        // Relies on the clipboard answering within the call, because the callback fills a local
        // that is read right after it. No answer and no text both give an empty string.
        std::optional<std::string> text;
        engine::Clipboard::RequestText([&](std::optional<std::string> t) { text = std::move(t); });
        return text.value_or("");
    }
    void TearDown() override {
        // Taken and thrown away before the game goes down, so that a save queued by a failed test
        // cannot reach the next one.
        SaveBackup::TakeQueuedImport();
        RunningGame::TearDown();
    }
};

TEST_F(SavePanelTest, ExportCopiesTheTextAndWritesTheFileBesideTheSave) {
    Boot();
    DataMgr::Instance()->AddCoin(1234);
    SettingWindow* settings = OpenSettings();
    ASSERT_TRUE(settings && settings->btnExport);
    settings->btnExport->onClick().Invoke();
    const std::string text = Clipboard();
    engine::SaveArchive copied;
    std::string why;
    ASSERT_TRUE(engine::SaveArchive::Read(text, "Gearstack", copied, why)) << why;
    EXPECT_EQ(text.rfind("GS1.", 0), 0u);
    int files = 0;
    for (const auto& entry : fs::directory_iterator(saves.Path())) {
        const std::string name = entry.path().filename().string();
        // The file name goes on after this prefix, so the file is found by its beginning and
        // whatever else lies in the folder is skipped.
        if (name.rfind("gearstack-save-", 0) != 0) continue;
        ++files;
        std::ifstream in(entry.path());
        std::stringstream file;
        file << in.rdbuf();
        engine::SaveArchive written;
        EXPECT_TRUE(engine::SaveArchive::Read(file.str(), "Gearstack", written, why)) << why;
        // Both forms are read back and compared by their number of entries, not by their raw text.
        EXPECT_EQ(written.entries.size(), copied.entries.size());
    }
    // If no file were written, the loop would check nothing and pass, so the count is needed. It
    // also catches a second file.
    EXPECT_EQ(files, 1);
    EXPECT_NE(settings->txtStatus->text().find("copied to the clipboard"), std::string::npos);
}

TEST_F(SavePanelTest, ImportShowsWhatTheSaveHoldsAndReplacesOnlyWhenAsked) {
    Boot();
    // A save of another game in progress, as a player brings it from a chat.
    engine::SaveArchive other = SaveBackup::Export("Gearstack");
    // Goes through a map so that each assignment replaces a key the export already holds or adds a
    // new one. Appending to the list could leave two entries for one key.
    std::map<std::string, engine::PrefsValue> entries;
    for (auto& e : other.entries) entries[e.key] = e.value;
    // An entry carries its type: amounts and times are stored as text, floor levels as integers.
    entries["Coin"] = std::string("5000000");
    entries["Diamond"] = std::string("42");
    entries["PlaySeconds"] = std::string("3720");
    // Two floors that share the first number, so the confirm window has to count 2 floors in 1
    // world.
    entries["Floor_LV_1_1"] = int32_t(10);
    entries["Floor_LV_1_2"] = int32_t(3);
    entries["LastTime"] = std::string("63900000000");
    other.entries.clear();
    for (auto& [key, value] : entries) other.entries.push_back({key, value});
    engine::Clipboard::SetText(other.ToText());
    const double coinsBefore = DataMgr::Instance()->KeyCoinProp->Val();

    SettingWindow* settings = OpenSettings();
    settings->btnImport->onClick().Invoke();
    Frames(10);
    SaveImportWindow* confirm = SaveImportWindow::Instance();
    ASSERT_TRUE(confirm && confirm->hasOpen);
    EXPECT_EQ(confirm->txtCoins->text(), "5M");
    EXPECT_EQ(confirm->txtDiamonds->text(), "42");
    EXPECT_EQ(confirm->txtFloors->text(), "2");
    EXPECT_EQ(confirm->txtWorlds->text(), "1");
    // 3720 seconds are 62 minutes, shown as one hour and two minutes with the minutes padded to
    // two digits.
    EXPECT_EQ(confirm->txtPlayTime->text(), "1 h 02 min");

    confirm->btnCancel->onClick().Invoke();
    Frames(10);
    EXPECT_FALSE(SaveBackup::TakeQueuedImport());
    EXPECT_FALSE(engine::Application::QuitRequested());
    EXPECT_EQ(DataMgr::Instance()->KeyCoinProp->Val(), coinsBefore);

    // Goes the whole way again from the same clipboard, since cancelling does not use up the text.
    settings = OpenSettings();
    settings->btnImport->onClick().Invoke();
    Frames(10);
    SaveImportWindow::Instance()->btnReplace->onClick().Invoke();
    // The running game is not changed in place: the save is queued and the game asked to quit.
    EXPECT_TRUE(engine::Application::QuitRequested());
    std::optional<engine::SaveArchive> queued = SaveBackup::TakeQueuedImport();
    ASSERT_TRUE(queued);
    EXPECT_EQ(queued->entries.size(), other.entries.size());
    // The imported game left at its export, not at the leave time it carried.
    for (const auto& e : queued->entries) {
        if (e.key != "LastTime") continue;
        // The export time is a Unix time, so it is converted to the seconds the game counts in
        // before it is compared with the stored text.
        EXPECT_EQ(std::get<std::string>(e.value),
                  std::to_string(Util::ToCurrentSeconds(other.exportedUnix)));
    }
}

// The shown text is only a part of the expected status line and may stand anywhere in it.
struct PanelRefusal {
    const char* name;
    std::string clipboard;
    const char* shown;
};

TEST_F(SavePanelTest, ARefusedImportSaysWhyOnThePanelAndChangesNothing) {
    Boot();
    const std::string good = SaveBackup::Export("Gearstack").ToText();
    const std::vector<PanelRefusal> cases = {
        {"empty clipboard", "", "There is no save in the clipboard"},
        {"cut short", good.substr(0, good.size() / 2), "cut short"},
        {"chat message", "see you tomorrow!", "cannot be imported"},
        {"unknown key",
         gs::test::ResealedSave(SaveBackup::Export("Gearstack").ToFile(),
                                [](nlohmann::ordered_json& d) {
                                    // The save is sealed again after this change, so it is refused
                                    // for the unknown key and not for a seal that no longer fits.
                                    d["entries"]["Free_Diamonds"] = {"int", 1};
                                }),
         "key Free_Diamonds is not one this version of the game keeps"},
    };
    for (const PanelRefusal& c : cases) {
        engine::Clipboard::SetText(c.clipboard);
        SettingWindow* settings = OpenSettings();
        settings->btnImport->onClick().Invoke();
        Frames(5);
        EXPECT_TRUE(settings->hasOpen) << c.name;
        EXPECT_NE(settings->txtStatus->text().find(c.shown), std::string::npos)
            << c.name << ": " << settings->txtStatus->text();
        // The confirm window may not exist yet or may exist closed, and both count as not shown.
        EXPECT_FALSE(SaveImportWindow::Instance() && SaveImportWindow::Instance()->hasOpen)
            << c.name;
        EXPECT_FALSE(SaveBackup::TakeQueuedImport()) << c.name;
        // Closes the panel so that the next case opens it afresh.
        settings->btnClose->onClick().Invoke();
        Frames(10);
    }
}

}  // namespace
