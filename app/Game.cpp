#include "app/Game.h"

#include "app/Init.h"
#include "app/Launch.h"
#include "engine/anim/TimelinePlayer.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "engine/input/Input.h"
#include "engine/platform/App.h"
#include "engine/platform/Application.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/Screenshot.h"
#include "engine/render/VirtualCamera.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/store/DataDir.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/ImGuiLayer.h"
#include "framework/core/CoDelegator.h"
#include "framework/core/DebugMgr.h"
#include "game/data/Layers.h"
#include "game/world/CameraMgr.h"
#include "game/world/EngineCameraRig.h"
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
    return std::make_unique<engine::SdlPlatform>(window, fixedDelta);
}

// Scene content shown in the window until the factory view builds the world: a small lit
// factory floor. The main scene brings the game's camera rig, so the stage's own stays out.
void BuildPreviewStage() {
    constexpr const char* kStage = "Prefab/Scene/TestFactory";
    auto prefab = engine::Resources::LoadPrefab(kStage);
    if (!prefab) {
        engine::LogError("The preview stage {} cannot be loaded", kStage);
        return;
    }
    engine::GameObject* stage = engine::Instantiate(*prefab);
    for (const char* own : {"Main Camera", "CM vcam1", "CM AnimCamera"})
        if (engine::Transform* t = stage->transform()->Find(own))
            engine::DestroyImmediate(t->gameObject());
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
    std::filesystem::path dir =
        o.dataDir.empty() ? engine::DataDir::Default() : std::filesystem::path(o.dataDir);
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
    engine::ComponentRegistry::Register<Vornex::Core::DebugMgr>();
}

namespace {

// Where the camera frames the plaza from, and the wide shot the intro starts at.
const engine::Vector3 kCameraInitPos{0, 0, 0};
const engine::Vector3 kCameraEuler{45, 0, 0};
constexpr float kCameraDistance = 14;
const engine::Vector3 kIntroFromPos{0, 16, -24};
const engine::Vector3 kIntroFromEuler{32, 0, 0};
constexpr double kIntroSeconds = 2.0;

engine::Lens SceneLens() {
    engine::Lens lens;
    lens.fieldOfView = 60;
    lens.nearClipPlane = 0.3f;
    lens.farClipPlane = 200;
    return lens;
}

engine::VirtualCamera* AddVirtualCamera(const char* name, engine::Transform* parent, int priority,
                                        engine::Transform* follow) {
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    auto* vcam = go->AddComponent<engine::VirtualCamera>();
    vcam->SetPriority(priority);
    vcam->SetFollow(follow);
    vcam->SetLens(SceneLens());
    vcam->SetCameraDistance(kCameraDistance);
    return vcam;
}

// The camera manager with its tap detector, and the rig it frames the scene with: the main
// camera (with the brain that shows the live virtual camera and a child camera for labels in the
// scene), the main virtual camera following the default target, and the intro's camera, which
// outranks it while the intro plays.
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
    engine::Transform* follow =
        engine::GameObject::Create("CameraFollow", rig->transform())->transform();
    follow->SetLocalPosition(kCameraInitPos);

    engine::GameObject* mainGo = engine::GameObject::Create("Main Camera", rig->transform());
    mainGo->SetTag(engine::Camera::MainCameraTag);
    auto* main = mainGo->AddComponent<engine::Camera>();
    main->SetLens(SceneLens());
    main->background().clear = engine::CameraClear::Gradient;
    main->background().zenith = {0.357f, 0.561f, 0.839f, 1};
    main->background().horizon = {0.847f, 0.902f, 0.949f, 1};
    main->SetCullingMask(~(Layers::SceneUI | Layers::UI));
    mainGo->AddComponent<engine::CameraBrain>();
    engine::GameObject* labelsGo = engine::GameObject::Create("SceneUICamera", mainGo->transform());
    auto* labels = labelsGo->AddComponent<engine::Camera>();
    labels->SetLens(SceneLens());
    labels->SetDepth(1);
    labels->background().clear = engine::CameraClear::DepthOnly;
    labels->SetCullingMask(Layers::SceneUI);

    engine::VirtualCamera* vcam = AddVirtualCamera("CM vcam1", rig->transform(), 10, follow);
    vcam->transform()->SetLocalEulerAngles(kCameraEuler);
    engine::VirtualCamera* anim = AddVirtualCamera("CM AnimCamera", rig->transform(), 20, nullptr);
    anim->SetDamping({0, 0, 0});
    anim->transform()->SetLocalPosition(kIntroFromPos);
    anim->transform()->SetLocalEulerAngles(kIntroFromEuler);

    camera->BindCameras(Vornex::Mgrs::BindVirtualCamera(vcam),
                        Vornex::Mgrs::BindVirtualCamera(anim), Vornex::Mgrs::BindSceneCamera(main),
                        Vornex::Mgrs::BindSceneCamera(labels));
}

// The intro: about two seconds of camera move from a wide shot down to the play view.
void BuildIntro() {
    engine::GameObject* go = engine::GameObject::Create("TimeLineMgr");
    auto* mgr = go->AddComponent<TimeLineMgr>();
    engine::GameObject* intro = engine::GameObject::Create("StartTimeline", go->transform());
    auto* player = intro->AddComponent<engine::TimelinePlayer>();
    intro->AddComponent<TimeLineInvoke>();
    player->SetDuration(kIntroSeconds);
    if (engine::GameObject* anim = engine::GameObject::Find("CameraRig/CM AnimCamera")) {
        // It ends where the main virtual camera frames the default target, so the cut is seamless.
        engine::Vector3 framed = kCameraInitPos + engine::math::Euler(kCameraEuler) *
                                                      engine::Vector3(0, 0, -kCameraDistance);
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
    engine::GameObject::Create("DebugMgr")->AddComponent<Vornex::Core::DebugMgr>();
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
    }
    auto platform = MakePlatform(options);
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
    // Headless runs still open an ImGui frame around OnGUI (nothing is drawn), so interface
    // code runs the same with and without a window.
    if (options.headless) engine::ImGuiLayer::StartHeadless();
    RegisterAllComponents();
    BuildMainScene();
    if (options.debugMenu) Vornex::Core::DebugMgr::Instance()->IsDebug->SetValue(1);
    if (!options.headless) BuildPreviewStage();
    int code = app.Run();
    engine::ImGuiLayer::Shutdown();
    engine::PlayerPrefs::Close();
    return ScreenshotOutcome(code);
}
