/*
 * Shows a summary of a save that is about to be imported and, once confirmed, queues it and quits
 * the game. Show moves the archive into the window, which owns it until OnReplace passes it on to
 * SaveBackup. Cancel and close leave the current game as it is. The import itself is not done
 * here, only queued before the quit.
 */
#include "game/windows/SaveImportWindow.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/NumberFormat.h"
#include "engine/core/WallClock.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "framework/core/SaveBackup.h"
#include "framework/core/Util.h"
#include "framework/ui/WindowMgr.h"
#include "game/economy/GameSave.h"

#include <fmt/format.h>
#include <cmath>

namespace {

// 3725.9 seconds are cut to 3725 and give "1 h 02 min"; 125 seconds give "2 min 05 s". Negative
// times count as 0.
std::string PlayTime(double seconds) {
    const int64_t total = static_cast<int64_t>(std::max(0.0, std::floor(seconds)));
    const int64_t hours = total / 3600;
    const int64_t minutes = total / 60 % 60;
    if (hours > 0) return fmt::format("{} h {:02} min", hours, minutes);
    return fmt::format("{} min {:02} s", minutes, total % 60);
}

std::string UtcMinute(double unixSeconds) {
    const engine::CivilTime t = engine::WallClock::Civil(unixSeconds);
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02} UTC", t.year, t.month, t.day, t.hour,
                       t.minute);
}

}  // namespace

void SaveImportWindow::Show(engine::SaveArchive archive) {
    auto& windows = Vornex::UI::WindowMgr::Instance();
    windows.OpenWindow<SaveImportWindow>();
    if (SaveImportWindow* window = Instance()) {
        window->mArchive = std::move(archive);
        // Opening has already drawn the view through OnPreOpen, but from the archive held before;
        // this second call shows the new one.
        window->RefreshView();
    }
}

void SaveImportWindow::InitMsg() {
    if (btnReplace) mSubscriptions += btnReplace->onClick().Add([this] { OnReplace(); });
    if (btnCancel) mSubscriptions += btnCancel->onClick().Add([this] { CloseWindow(); });
    if (btnClose) mSubscriptions += btnClose->onClick().Add([this] { CloseWindow(); });
}

void SaveImportWindow::RefreshView() {
    const GameSave::Summary s = GameSave::Summarize(mArchive);
    if (txtWorlds) txtWorlds->SetText(engine::NumberFormat::Integer(s.worlds));
    if (txtFloors) txtFloors->SetText(engine::NumberFormat::Integer(s.floors));
    if (txtCoins) txtCoins->SetText(Util::ShortStr(s.coins));
    if (txtDiamonds) txtDiamonds->SetText(Util::ShortStr(s.diamonds));
    if (txtPlayTime) txtPlayTime->SetText(PlayTime(s.playSeconds));
    if (txtExported) txtExported->SetText("Exported " + UtcMinute(mArchive.exportedUnix));
}

void SaveImportWindow::OnReplace() {
    // With no entries there is nothing to import, so the window closes and the game goes on.
    if (mArchive.entries.empty()) {
        CloseWindow();
        return;
    }
    engine::LogInfo("Importing a save of {} keys exported {}; the game starts again from it",
                    mArchive.entries.size(), UtcMinute(mArchive.exportedUnix));
    // This game's own quit (its leave time, the achievements' save) must be written before the
    // import replaces the store, or it would write over the imported progress.
    SaveBackup::QueueImport(std::move(mArchive));
    // Leaves a known empty archive behind the move, so another click before the game ends takes
    // the early return above and queues nothing.
    mArchive = {};
    engine::Application::Quit();
}

// No code here looks the controls up by path, so a new control has to be listed in this table to
// be wired.
const engine::ComponentFields& SaveImportWindow::Fields() {
    static const engine::ComponentFields table{
        GS_FIELDS(SaveImportWindow, txtWorlds, txtFloors, txtCoins, txtDiamonds, txtPlayTime,
                  txtExported, btnReplace, btnCancel, btnClose)};
    return table;
}
