#include "app/Launch.h"

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "framework/core/CoDelegator.h"
#include "framework/core/Simulation.h"
#include "framework/core/Util.h"
#include "framework/data/ObjectPool.h"
#include "framework/data/SoundMgr.h"
#include "game/data/RefDataMgr.h"

// Managers that do not exist yet are wired here by the work that builds them; every place such
// a call belongs is marked "wired by:" in the order the game needs it.

void Launch::Awake() {
    engine::LogInfo(" Launch Awake Begin......");
    engine::Application::SetCulture("en-US");
    Util::AddMissingComponent<CoDelegator>(gameObject());
    Util::AddMissingComponent<SoundMgr>(gameObject());
    engine::Screen::SetSleepTimeout(engine::Screen::NeverSleep);
}

void Launch::Start() { CoDelegator::Coroutine(InitClient(), "InitClient"); }

engine::Routine Launch::InitClient() {
    // wired by: the window manager — WindowMgr::Instance().OpenWindow<LoadingWindow>();
    co_await CoDelegator::Coroutine(RefDataMgr::Instance().Init(), "RefDataMgr.Init");
    InitLogic();
}

void Launch::InitLogic() {
    // The seventeen start-up calls, in this order, all within this frame:
    ObjectPool::Instance().Init();  //  1
    //  2 wired by: the camera manager — CameraMgr::Instance()->Init();
    //  3 wired by: the game data manager — DataMgr::Instance()->Init();
    //  4 wired by: the factory model — FactoryMgr::Instance().Init();
    //  5 wired by: research — UpgradeMgr::Instance().InitDic();
    //  6 wired by: tips — TipMgr::Instance().Init();
    //  7 wired by: missions — MissionMgr::Instance().Init();
    //  8 wired by: achievements — AchievementMgr::Instance().Init();
    //  9 wired by: the shop — ShopMgr::Instance().Init();
    // 10 wired by: the spin wheel — SpinMgr::Instance().InitDic();
    // 11 wired by: the factory scene — GameLogicMgr::Instance()->Init();
    // 12 wired by: the intro timeline — TimeLineMgr::Instance()->Init();
    // 13 wired by: the joystick — WindowMgr::Instance().OpenWindow<VirtualJoystickWindow>();
    // 14 wired by: flying rewards — WindowMgr::Instance().OpenWindow<FlyWrapperWindow>();
    // 15 wired by: the main HUD — WindowMgr::Instance().OpenWindow<MainWindow>();
    // 16 wired by: the scheduler and debug menu —
    //    Simulation::ScheduleCall(0)->Action = [] { register the debug-menu entries };
    // 17 wired by: the intro timeline — TimeLineMgr::Instance()->PlayStartAnim([this] { OnIntroFinished(); });
    //    Until the timeline exists the intro counts as disabled: the callback runs at once.
    OnIntroFinished();
}

void Launch::OnIntroFinished() {
    // wired by: the game data manager — DataMgr::Instance()->OnPause(false);
    // wired by: the game data manager — DataMgr::Instance()->Ready();
    inited = true;
}

void Launch::Update() {
    Vornex::Schedule::Simulation::Tick();
    if (!inited) return;
    // wired by: DataMgr::Instance()->LogicUpdate();
    // wired by: ShopMgr::Instance().LogicUpdate();
    // wired by: FactoryMgr::Instance().LogicUpdate();
    // wired by: CameraMgr::Instance()->LogicUpdate();
    // wired by: GameLogicMgr::Instance()->LogicUpdate();
}

void Launch::OnApplicationFocus(bool focused) {
    // wired by: the game data manager — DataMgr::Instance()->OnPause(!focused);
    if (!focused) OnSaveGame.Invoke();
}

void Launch::OnApplicationQuit() {
    // wired by: the game data manager — DataMgr::Instance()->OnPause(true);
    OnSaveGame.Invoke();
}
