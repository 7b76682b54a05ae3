#include "app/Game.h"

#include "app/Init.h"
#include "app/Launch.h"
#include "engine/anim/TimelinePlayer.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/WallClock.h"
#include "engine/input/Input.h"
#include "engine/platform/App.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/store/DataDir.h"
#include "engine/store/PlayerPrefs.h"
#include "framework/core/CoDelegator.h"
#include "game/world/CameraMgr.h"
#include "game/world/TimeLineInvoke.h"
#include "game/world/TimeLineMgr.h"
#include "game/world/UserClicker.h"

#include <cstdio>
#include <filesystem>

namespace {

std::vector<engine::HeadlessPlatform::FocusChange> FocusScript(const LaunchOptions& o) {
    std::vector<engine::HeadlessPlatform::FocusChange> script;
    for (double t : o.loseFocusAt) script.push_back({t, false});
    for (double t : o.regainFocusAt) script.push_back({t, true});
    return script;
}

// Saves live in the data folder; a store that cannot be opened was already moved aside and a
// fresh one started by the store itself, so only a folder we cannot create stops the game.
bool OpenSaves(const LaunchOptions& o) {
    std::filesystem::path dir = o.dataDir.empty() ? engine::DataDir::Default() : std::filesystem::path(o.dataDir);
    if (dir.empty() || !engine::DataDir::Ensure(dir)) {
        std::fprintf(stderr, "gearstack: cannot create the data folder %s\n", dir.c_str());
        return false;
    }
    engine::PlayerPrefs::Open(dir / engine::PlayerPrefs::kFileName);
    return true;
}

}  // namespace

void RegisterAllComponents() {
    engine::RegisterEngineComponents();
    engine::ComponentRegistry::Register<Launch>();
    engine::ComponentRegistry::Register<CoDelegator>();
    engine::ComponentRegistry::Register<Vornex::Mgrs::CameraMgr>();
    engine::ComponentRegistry::Register<UserClicker>();
    engine::ComponentRegistry::Register<TimeLineMgr>();
    engine::ComponentRegistry::Register<TimeLineInvoke>();
}

namespace {

// Where the camera frames the plaza from, and the wide shot the intro starts at.
const engine::Vector3 kCameraInitPos{0, 0, 0};
const engine::Vector3 kCameraEuler{50, 0, 0};
const engine::Vector3 kIntroFromPos{0, 16, -34};
const engine::Vector3 kIntroFromEuler{30, 0, 0};
constexpr double kIntroSeconds = 2.0;

// The camera manager with its tap detector, and the rig objects it frames the scene with.
void BuildCamera() {
    engine::GameObject* go = engine::GameObject::Create("CameraMgr");
    auto* camera = go->AddComponent<Vornex::Mgrs::CameraMgr>();
    go->AddComponent<UserClicker>();
    camera->mCtrlMode = Vornex::Mgrs::CtrlMode::None;  // the joystick steers; the view follows
    camera->mIsCameraCanMove = false;
    camera->CameraInitPos = kCameraInitPos;
    camera->CameraLowest = {-20, 0, -20};
    camera->CameraHighest = {20, 8, 20};

    engine::GameObject* rig = engine::GameObject::Create("CameraRig");
    engine::GameObject::Create("CameraFollow", rig->transform())
        ->transform()
        ->SetLocalPosition(kCameraInitPos);
    engine::GameObject::Create("VirtualCamera", rig->transform())
        ->transform()
        ->SetLocalEulerAngles(kCameraEuler);
    engine::Transform* anim =
        engine::GameObject::Create("AnimCamera", rig->transform())->transform();
    anim->SetLocalPosition(kIntroFromPos);
    anim->SetLocalEulerAngles(kIntroFromEuler);
    // wired by: the renderer's cameras — camera->BindCameras(...) with the virtual cameras on
    // VirtualCamera and AnimCamera, the main camera and the scene-label camera.
}

// The intro: about two seconds of camera move from a wide shot down to the play view.
void BuildIntro() {
    engine::GameObject* go = engine::GameObject::Create("TimeLineMgr");
    auto* mgr = go->AddComponent<TimeLineMgr>();
    engine::GameObject* intro = engine::GameObject::Create("StartTimeline", go->transform());
    auto* player = intro->AddComponent<engine::TimelinePlayer>();
    intro->AddComponent<TimeLineInvoke>();
    player->SetDuration(kIntroSeconds);
    if (engine::GameObject* anim = engine::GameObject::Find("CameraRig/AnimCamera")) {
        engine::Vector3 framed =
            kCameraInitPos + engine::math::Euler(kCameraEuler) * engine::Vector3(0, 0, -30);
        player->AddTransformTrack(anim->transform(), {{0.0, kIntroFromPos, kIntroFromEuler},
                                                      {kIntroSeconds, framed, kCameraEuler}});
        player->AddActivationTrack(anim);  // its camera shows only during the intro
    }
    mgr->playableDirector = player;
    mgr->playStartAnim = Launch::PlayStartAnim();
}

}  // namespace

void BuildMainScene() {
    // The scene-component managers exist before the launcher initialises them.
    BuildCamera();
    BuildIntro();
    engine::GameObject* launch = engine::GameObject::Create("Launch");
    launch->AddComponent<Launch>();
}

int RunGame(const LaunchOptions& options) {
    if (!options.logFile.empty() && !engine::log::OpenFile(options.logFile)) {
        std::fprintf(stderr, "gearstack: cannot write the log file %s\n", options.logFile.c_str());
        return 2;
    }
    Init::OnBeforeSceneLoadRuntimeMethod();
    if (options.seed) engine::Random::InitState(*options.seed);
    if (options.clock) engine::WallClock::Set(*options.clock);
    engine::WallClock::SetOffset(options.clockOffset);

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
        // wired by: the windowed platform — an SDL2 + OpenGL ES window opens here.
        engine::LogWarning("No window support in this build yet; running headless.");
    }
    auto platform = std::make_unique<engine::HeadlessPlatform>(options.dt, FocusScript(options));
    engine::AppConfig config;
    config.maxFrames = options.frames;
    config.maxSeconds = options.seconds;
    engine::App app(std::move(platform), config);
    std::string error;
    if (!app.Init(&error)) {
        std::fprintf(stderr, "gearstack: %s\n", error.c_str());
        return 1;
    }
    if (!OpenSaves(options)) return 1;
    engine::App::AddHook(engine::FramePhase::Commit, [] { engine::PlayerPrefs::Commit(); });
    Launch::SetPlayStartAnim(options.intro);
    RegisterAllComponents();
    BuildMainScene();
    int code = app.Run();
    engine::PlayerPrefs::Close();
    return code;
}
