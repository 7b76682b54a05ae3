// The browser's entry point: the page's query is the command line, the browser's animation
// frame runs the app loop's frames, and the page's life cycle (hidden, shown, left) reaches the
// game as focus changes and quit. Saves live on a file system the page keeps in IndexedDB.
#include "app/CommandLine.h"
#include "app/Game.h"
#include "app/QueryString.h"
#include "app/tools/SaveBackupCommand.h"
#include "app/tools/StateDump.h"
#include "engine/core/Log.h"
#include "engine/core/Subscription.h"
#include "engine/platform/App.h"
#include "engine/platform/web/SaveFlusher.h"
#include "engine/platform/web/WebPlatform.h"
#include "engine/scene/GameObject.h"
#include "framework/core/SaveBackup.h"
#include "framework/core/Send.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr const char* kSaveDir = "/save";  // mounted on IndexedDB by the page (web/pre.js)
constexpr const char* kStateFile = "/tmp/gearstack-state.json";

// Messages after which the saves go to IndexedDB at once: purchases and rewards.
constexpr SendType kUrgentSaves[] = {
    SendType::SpendCoin,       SendType::FloorUnlock,
    SendType::FloorUpgrade,    SendType::FloorPrestigeUpgrade,
    SendType::MissionComplete, SendType::FactoryChange,
    SendType::FactoryUpgrade,  SendType::DiamondChange,
    SendType::SpeedBoostOpen,  SendType::ResearchRefresh,
};

class UrgentSaves {
public:
    void Listen() {
        for (SendType id : kUrgentSaves) mBag += Send::Subscribe(id, {this, &UrgentSaves::OnMsg});
    }
    void Stop() { mBag.Clear(); }

private:
    void OnMsg(const MsgPayload&) { engine::SaveFlusher::RequestNow(); }
    engine::SubscriptionBag mBag;
};

struct WebGame {
    LaunchOptions options;
    std::unique_ptr<GameRun> run;
    UrgentSaves urgent;
    bool dumpToConsole = false;
    bool finished = false;
};
WebGame* gGame = nullptr;

EM_JS(char*, PageQuery, (), { return stringToNewUTF8(location.search || ""); });
EM_JS(void, ShowPageMessage, (const char* text), {
    if (Module.gsShowMessage) Module.gsShowMessage(UTF8ToString(text));
});
EM_JS(void, PageStarted, (), {
    if (Module.gsStarted) Module.gsStarted();
});
EM_JS(void, ConsoleLine, (const char* text), { console.log(UTF8ToString(text)); });
EM_JS(void, PageReload, (), { location.reload(); });

double WallSeconds() {
    return emscripten_get_now() / 1000.0;
}

// The state as one console line, "State: {...}", so a script reads it from the console.
void PrintStateFile() {
    std::ifstream in(kStateFile);
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::ordered_json state = nlohmann::ordered_json::parse(text.str(), nullptr, false);
    if (state.is_discarded()) {
        engine::LogError("The state dump cannot be read back from {}", kStateFile);
        return;
    }
    ConsoleLine(("State: " + state.dump()).c_str());
}

void PrintStateNow() {
    auto* object = engine::GameObject::Find("StateDumper");
    auto* dumper = object ? object->GetComponent<tools::StateDumper>() : nullptr;
    if (dumper && dumper->Write()) PrintStateFile();
}

// The page starts again once IndexedDB holds the imported save.
void ReloadWhenSaved() {
    engine::SaveFlusher::Tick(WallSeconds());
    if (!engine::SaveFlusher::Idle()) return;
    emscripten_cancel_main_loop();
    PageReload();
}

// The game ended for an import the player confirmed: its own quit is saved, so the imported
// save can now replace it, and the page starts the game again from it.
void PutImportInPlace(const engine::SaveArchive& imported) {
    gGame->run.reset();
    if (!tools::ApplyImport(gGame->options, imported)) {
        ShowPageMessage("The imported save could not be stored; the browser's console says why.");
        return;
    }
    engine::SaveFlusher::RequestNow();
    engine::log::Flush();
    ShowPageMessage("Loading the imported save…");
    emscripten_set_main_loop(ReloadWhenSaved, 0, false);
}

void Finish() {
    if (!gGame || gGame->finished) return;
    gGame->finished = true;
    emscripten_cancel_main_loop();
    gGame->urgent.Stop();
    // Quit notifications, the launcher's save and the final commit, as at the desktop's quit.
    gGame->run->app().Shutdown();
    if (gGame->dumpToConsole) PrintStateFile();  // written by the dumper at quit
    engine::SaveFlusher::RequestNow();
    if (std::optional<engine::SaveArchive> imported = SaveBackup::TakeQueuedImport()) {
        PutImportInPlace(*imported);
        return;
    }
    engine::LogInfo("The game has ended; reload the page to play again");
    engine::log::Flush();
    ShowPageMessage("The game has ended. Reload the page to play again.");
}

// The cost of the frames run so far (the browser tests' --measure reads it).
struct FrameCost {
    int frames = 0;
    double totalMs = 0;
} gFrameCost;

void Frame() {
    if (!gGame || gGame->finished) return;
    const double start = emscripten_get_now();
    if (!gGame->run->app().RunFrame()) {
        Finish();
        return;
    }
    engine::SaveFlusher::Tick(WallSeconds());
    ++gFrameCost.frames;
    gFrameCost.totalMs += emscripten_get_now() - start;
}

}  // namespace

// The page calls these from its life-cycle events (web/pre.js). A hidden page gets no animation
// frames, so the focus loss runs its frame at once: the saves are written before the browser
// may freeze or kill the tab.
extern "C" EMSCRIPTEN_KEEPALIVE void gs_web_visibility(int visible) {
    if (!gGame || gGame->finished) return;
    engine::WebPlatform::QueueFocus(visible != 0);
    if (!visible) {
        Frame();
        engine::SaveFlusher::RequestNow();
    }
}

extern "C" EMSCRIPTEN_KEEPALIVE void gs_web_page_hide(int persisted) {
    if (!gGame || gGame->finished) return;
    // A page kept in the back-forward cache may come back: that is a focus loss, not a quit.
    if (persisted) {
        gs_web_visibility(0);
        return;
    }
    engine::WebPlatform::QueueQuit();
    Frame();
}

extern "C" EMSCRIPTEN_KEEPALIVE void gs_web_dump_state() {
    if (!gGame || gGame->finished || !gGame->dumpToConsole) {
        engine::LogWarning("No state dump: open the page with ?dump-state");
        return;
    }
    PrintStateNow();
}

/// 1 when IndexedDB holds everything committed so far (the browser tests wait on it).
extern "C" EMSCRIPTEN_KEEPALIVE int gs_web_saves_idle() {
    return engine::SaveFlusher::Idle() ? 1 : 0;
}

extern "C" EMSCRIPTEN_KEEPALIVE void gs_web_frame_stats_reset() {
    gFrameCost = {};
}
extern "C" EMSCRIPTEN_KEEPALIVE int gs_web_frame_count() {
    return gFrameCost.frames;
}
extern "C" EMSCRIPTEN_KEEPALIVE double gs_web_frame_mean_ms() {
    return gFrameCost.frames ? gFrameCost.totalMs / gFrameCost.frames : 0;
}

int main() {
    char* query = PageQuery();
    std::vector<std::string> args = QueryToArguments(query);
    std::free(query);
    // The state goes to the console: a file in the page's memory is of no use to anyone.
    bool dumpToConsole = false;
    auto dump = std::remove_if(args.begin(), args.end(), [](const std::string& a) {
        return a == "--dump-state" || a.rfind("--dump-state=", 0) == 0;
    });
    if (dump != args.end()) {
        dumpToConsole = true;
        args.erase(dump, args.end());
    }
    CommandLineResult parsed = ParseCommandLine(args);
    if (!parsed.ok) {
        std::fprintf(stderr, "gearstack: %s\n", parsed.error.c_str());
        ShowPageMessage(("The page address has a bad option: " + parsed.error).c_str());
        return 2;
    }
    if (parsed.showHelp) {
        std::fputs(CommandLineHelp().c_str(), stdout);
        ShowPageMessage("The options are listed in the browser's console.");
        return 0;
    }
    LaunchOptions options = parsed.options;
    if (!options.exportSavePath.empty() || !options.importSavePath.empty()) {
        std::fprintf(stderr, "gearstack: --export-save and --import-save are for the desktop\n");
        ShowPageMessage("Save backups are in the game's settings panel (EXPORT, IMPORT).");
        return 2;
    }
    if (options.dataDir.empty()) options.dataDir = kSaveDir;
    if (dumpToConsole) options.dumpStatePath = kStateFile;
    if (!options.windowSizeGiven) {
        int w = 0, h = 0;
        engine::WebPlatform::CanvasCssSize(w, h);
        if (w >= 64 && h >= 64) {
            options.windowWidth = w;
            options.windowHeight = h;
        }
    }

    gGame = new WebGame;
    gGame->dumpToConsole = dumpToConsole;
    gGame->options = options;
    gGame->run = std::make_unique<GameRun>(options);
    if (!gGame->run->booted()) {
        ShowPageMessage("The game could not start; the browser's console says why.");
        return 1;
    }
    gGame->urgent.Listen();
    // After the store's own commit hook: what a frame committed reaches IndexedDB soon.
    engine::App::AddPermanentHook(engine::FramePhase::Commit,
                                  [] { engine::SaveFlusher::RequestSoon(); });
    PageStarted();
    emscripten_set_main_loop(Frame, 0, false);
    return 0;
}
