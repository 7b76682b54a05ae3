#include "app/Game.h"

#include "app/GameSession.h"
#include "app/Init.h"
#include "app/Launch.h"
#include "app/tools/AutoPlayer.h"
#include "app/tools/InputScript.h"
#include "app/tools/ProgressLine.h"
#include "app/tools/SaveBackupCommand.h"
#include "app/tools/StateDump.h"
#include "engine/ads/AdNetwork.h"
#include "engine/ads/Analytics.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/platform/App.h"
#include "engine/platform/EngineContext.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/SdlPlatform.h"
#ifdef __EMSCRIPTEN__
#include "engine/platform/web/WebPlatform.h"
#endif
#include "engine/render/Screenshot.h"
#include "engine/scene/GameObject.h"
#include "engine/store/DataDir.h"
#include "engine/store/MemoryPrefsBackend.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/ImGuiLayer.h"
#include "framework/core/DebugMgr.h"
#include "framework/core/SaveBackup.h"
#include "game/world/BaseFactory.h"
#include "game/world/GameLogicMgr.h"

#include <cstdio>
#include <filesystem>
#include <utility>

namespace {

std::vector<engine::HeadlessPlatform::FocusChange> FocusScript(const LaunchOptions& o) {
    std::vector<engine::HeadlessPlatform::FocusChange> script;
    for (double t : o.loseFocusAt) script.push_back({t, false});
    for (double t : o.regainFocusAt) script.push_back({t, true});
    return script;
}

std::unique_ptr<engine::Platform> MakePlatform(const LaunchOptions& o) {
    if (o.headless) {
        if (o.windowSizeGiven) engine::Screen::SetSize(o.windowWidth, o.windowHeight);
        return std::make_unique<engine::HeadlessPlatform>(o.dt, FocusScript(o));
    }
    engine::WindowOptions window;
    window.width = o.windowWidth;
    window.height = o.windowHeight;
    std::optional<double> fixedDelta;
    if (!o.screenshotPath.empty()) {
        // A screenshot shows the frame at a game time, the same on every machine: fixed steps.
        fixedDelta = o.dt;
        engine::Screenshot::Request(o.screenshotPath, *o.screenshotAt);
    }
#ifdef __EMSCRIPTEN__
    return std::make_unique<engine::WebPlatform>(window, fixedDelta);
#else
    return std::make_unique<engine::SdlPlatform>(window, fixedDelta);
#endif
}

// Scene content shown in the window until the factory view builds the world: a small lit
// factory floor. The main scene brings the game's camera rig, so the stage's own stays out. Once
// the factory view exists the stage goes: the factory brings its own ground and light.
void BuildPreviewStage() {
    constexpr const char* kStage = "Prefab/Scene/TestFactory";
    auto prefab = engine::Resources::LoadPrefab(kStage);
    if (!prefab) {
        engine::LogError("The preview stage {} cannot be loaded", kStage);
        return;
    }
    engine::GameObject* stage = engine::Instantiate(*prefab);
    if (!stage) return;
    for (const char* own : {"Main Camera", "CM vcam1", "CM AnimCamera"})
        if (engine::Transform* t = stage->transform()->Find(own))
            engine::DestroyImmediate(t->gameObject());
    engine::App::AddPermanentHook(engine::FramePhase::EndOfFrame,
                                  [live = engine::Ref<engine::GameObject>(stage)] {
                                      // From the first frame on: the world comes later.
                                      GameLogicMgr* world = GameLogicMgr::Instance();
                                      if (live && world && world->mCurFacView)
                                          engine::Destroy(live.Get());
                                  });
}

// The exit status of a screenshot run: 1 when the picture was not written.
int ScreenshotOutcome(int code) {
    using engine::Screenshot;
    if (Screenshot::state() == Screenshot::State::Failed) return 1;
    if (Screenshot::state() == Screenshot::State::Pending) {
        engine::LogError(
            "The run ended at game time {:.3f} s, before the screenshot time {} s; "
            "{} was not written",
            engine::Time::timeAsDouble(), Screenshot::atSeconds(), Screenshot::path());
        engine::log::Flush();
        return 1;
    }
    return code;
}

// Saves live in the data folder; a store that cannot be opened was already moved aside and a
// fresh one started by the store itself, so only a folder we cannot create stops the game.
bool OpenSaves(const LaunchOptions& o) {
    if (o.memoryStore) {
        auto memory = std::make_unique<engine::MemoryPrefsBackend>();
        engine::PrefsChangeSet fill;
        for (const engine::PrefsEntry& e : o.memoryStoreEntries)
            fill.changes.push_back({e.key, &e.value});
        std::string ignored;
        memory->Apply(fill, ignored);
        engine::PlayerPrefs::UseBackend(std::move(memory));
        return true;
    }
    std::filesystem::path dir =
        o.dataDir.empty() ? engine::DataDir::Default() : std::filesystem::path(o.dataDir);
    if (dir.empty() || !engine::DataDir::Ensure(dir)) {
        std::fprintf(stderr, "gearstack: cannot create the data folder %s\n",
                     engine::log::Printable(dir.string()).c_str());
        return false;
    }
    engine::PlayerPrefs::Open(dir / engine::PlayerPrefs::kFileName);
    engine::Analytics::Open(dir / engine::Analytics::kFileName);
    return true;
}

}  // namespace

void StartGameScene(bool headless) {
    engine::App::Enable(engine::EngineSystem::Tweens);
    engine::App::Enable(engine::EngineSystem::Physics);
    // Headless runs still open an ImGui frame around OnGUI (nothing is drawn), so interface
    // code runs the same with and without a window.
    if (headless) {
        engine::ImGuiLayer::InitHeadless();
        engine::App::Enable(engine::EngineSystem::Gui);
    }
    RegisterAllComponents();
    BuildMainScene();
}

GameRun::GameRun(const LaunchOptions& options) {
    engine::log::SetLevel(options.logLevel);
    std::string logError;
    if (!options.logFile.empty() && !engine::log::OpenFile(options.logFile, logError)) {
        std::fprintf(stderr, "gearstack: cannot write the log file %s: %s\n",
                     engine::log::Printable(options.logFile).c_str(),
                     engine::log::Printable(logError).c_str());
        mExitCode = 2;
        return;
    }
    mOpenedLogFile = !options.logFile.empty();
    // The progress line replaces the console log; the log still goes to its file (--log).
    if (options.progress) engine::log::SetConsole(false);
    Init::OnBeforeSceneLoadRuntimeMethod();
    if (options.seed) engine::Random::InitState(*options.seed);
    if (options.clock) engine::WallClock::Set(*options.clock);
    engine::WallClock::SetOffset(options.clockOffset);
    engine::AdNetwork::SetMode(options.ads);

    const std::filesystem::path assets = options.assetsDir.empty()
                                             ? engine::Resources::FindDefaultRoot()
                                             : std::filesystem::path(options.assetsDir);
    if (assets.empty())
        engine::LogError("No assets folder found near the executable; use --assets DIR");
    else
        engine::LogInfo("Assets from {}", assets.string());
    engine::Resources::SetRoot(assets);

    if (!options.headless) {
        // Headless runs keep the null audio device: nothing to hear, same behaviour.
        engine::Audio::OpenDefault();
    }
    auto platform = MakePlatform(options);
    engine::AppConfig config;
    config.maxFrames = options.frames;
    config.maxSeconds = options.seconds;
    mApp = std::make_unique<engine::App>(std::move(platform), config);
    std::string error;
    if (!mApp->Init(&error)) {
        std::fprintf(stderr, "gearstack: %s\n", error.c_str());
        mExitCode = 1;
        return;
    }
    if (!OpenSaves(options)) {
        mExitCode = 1;
        return;
    }
    // The store hears of a lost focus after the commit that follows it, so the log it folds
    // already holds what the components saved; of a regained one at once, so that whoever
    // looks at its status next sees the outcome of its retry.
    static bool focusLost = false;
    focusLost = false;
    engine::Application::FocusChanged().AddPermanent([](bool focused) {
        if (focused)
            engine::PlayerPrefs::OnFocusChanged(true);
        else
            focusLost = true;
    });
    engine::App::AddPermanentHook(engine::FramePhase::Commit, [] {
        engine::PlayerPrefs::Commit();
        if (std::exchange(focusLost, false)) engine::PlayerPrefs::OnFocusChanged(false);
    });
    Launch::SetPlayStartAnim(options.intro);
    mSession = std::make_unique<GameSession>();
    StartGameScene(options.headless);
    if (options.debugMenu) Vornex::Core::DebugMgr::Instance()->IsDebug->SetValue(1);
    if (!options.headless) BuildPreviewStage();
    if (!options.dumpStatePath.empty()) {
        // Created after the launcher, so at quit it writes after the launcher has saved.
        auto* dumper =
            engine::GameObject::Create("StateDumper")->AddComponent<tools::StateDumper>();
        dumper->mPath = options.dumpStatePath;
        dumper->mFailedFlag = mDumpFailed;
    }
    if (!options.inputScript.empty()) {
        engine::LogInfo("Input script {}: {} commands", options.inputScriptPath,
                        options.inputScript.size());
        mScript = std::make_unique<tools::InputScriptPlayer>(options.inputScript);
        mScript->Start();
    }
    if (options.autoplay) {
        // The bot's own generator: its choices do not shift the game's random sequence.
        uint32_t seed = static_cast<uint32_t>(options.seed.value_or(Init::kRandomSeed));
        engine::LogInfo("Autoplay with seed {}", seed);
        mBot = std::make_unique<tools::AutoPlayer>(seed);
        mBot->SetErrands(options.autoplayErrands);
        mBot->Start();
    }
    if (options.progress)
        mProgress = std::make_unique<tools::ProgressLine>(options.seconds, options.progressEvery);
    mBooted = true;
}

GameRun::~GameRun() {
    mProgress.reset();
    mBot.reset();
    mScript.reset();
    mApp.reset();
    mSession.reset();
    engine::ImGuiLayer::Shutdown();
    engine::PlayerPrefs::Close();
    engine::Analytics::Close();
    if (mOpenedLogFile) engine::log::CloseFiles();
}

int GameRun::Run() {
    if (!mBooted) return mExitCode;
    int code = mApp->Run();
    if (Launch::StartFailed()) code = 1;
    mProgress.reset();
    mBot.reset();
    mScript.reset();
    code = ScreenshotOutcome(code);
    return code == 0 && *mDumpFailed ? 1 : code;
}

int RunGame(const LaunchOptions& options) {
    LaunchOptions current = options;
    while (true) {
        int code = 0;
        {
            GameRun run(current);
            code = run.Run();
        }
        std::optional<engine::SaveArchive> imported = SaveBackup::TakeQueuedImport();
        if (!imported) return code;
        if (!tools::ApplyImport(current, *imported)) return 1;
        // The imported game starts afresh; what drove the one before (its script, its
        // screenshot) has had its turn.
        current.inputScript.clear();
        current.inputScriptPath.clear();
        current.screenshotPath.clear();
        current.screenshotAt.reset();
    }
}
