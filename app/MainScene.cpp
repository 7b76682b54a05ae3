#include "app/Game.h"

#include "app/Launch.h"
#include "engine/anim/TimelinePlayer.h"
#include "engine/platform/EngineComponents.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/VirtualCamera.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "framework/core/DebugMgr.h"
#include "framework/ui/FrameworkComponents.h"
#include "framework/ui/UIRootTwoD.h"
#include "game/ads/OrbSDKBundleBehaviour.h"
#include "game/data/Layers.h"
#include "game/economy/DataMgr.h"
#include "game/windows/GameComponents.h"
#include "game/world/CameraFramingTargets.h"
#include "game/world/CameraMgr.h"
#include "game/world/EngineCameraRig.h"
#include "game/world/GameLogicMgr.h"
#include "game/world/TimeLineInvoke.h"
#include "game/world/TimeLineMgr.h"
#include "game/world/UserClicker.h"

// The main scene as the game starts it: the scene-component managers, the camera rig, the intro
// and the launcher, which brings everything else up.

void RegisterAllComponents() {
    engine::RegisterEngineComponents();
    RegisterFrameworkComponents();
    RegisterGameComponents();
    engine::ComponentRegistry::Register<Launch>();
}

namespace {

// Where the camera frames the plaza from, and the wide shot the intro starts at.
const engine::Vector3 kCameraInitPos{0, 0, 0};
const engine::Vector3 kCameraEuler{45, 0, 0};
constexpr float kCameraDistance = 19;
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
    // The view keeps the gate, the next pad and the floor labels clear of the interface.
    camera->SetFramingProvider(&FillFactoryFraming);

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
    Vornex::UI::UIRootTwoD::Create();
    BuildCamera();
    BuildIntro();
    engine::GameObject::Create("OrbSDKBundle")->AddComponent<Orbwell::OrbSDKBundleBehaviour>();
    engine::GameObject::Create("DebugMgr")->AddComponent<Vornex::Core::DebugMgr>();
    engine::GameObject::Create("DataMgr")->AddComponent<DataMgr>();
    engine::GameObject::Create("GameLogicMgr")->AddComponent<GameLogicMgr>();
    engine::GameObject* launch = engine::GameObject::Create("Launch");
    launch->AddComponent<Launch>();
}
