#include "app/Launch.h"

#include "app/GameSession.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "framework/core/CoDelegator.h"
#include "framework/core/DebugMgr.h"
#include "framework/core/Send.h"
#include "framework/core/Simulation.h"
#include "framework/core/Util.h"
#include "framework/data/ObjectPool.h"
#include "framework/data/SoundMgr.h"
#include "framework/ui/WindowMgr.h"
#include "game/data/RefDataMgr.h"
#include "game/data/RefFactory.h"
#include "game/economy/DataMgr.h"
#include "game/economy/FactoryMgr.h"
#include "game/economy/ShopMgr.h"
#include "game/economy/UpgradeMgr.h"
#include "game/economy/Wallet.h"
#include "game/goals/AchievementMgr.h"
#include "game/goals/MissionMgr.h"
#include "game/goals/SpinMgr.h"
#include "game/goals/TipMgr.h"
#include "game/windows/BackKey.h"
#include "game/windows/EconomyPrompts.h"
#include "game/windows/FlyWrapperWindow.h"
#include "game/windows/LoadingWindow.h"
#include "game/windows/SaveStatusTip.h"
#include "game/windows/VirtualJoystickWindow.h"
#include "game/windows/main/MainWindow.h"
#include "game/world/CameraMgr.h"
#include "game/world/DisplaySwitches.h"
#include "game/world/GameLogicMgr.h"
#include "game/world/TimeLineMgr.h"

void Launch::Awake() {
    engine::LogInfo(" Launch Awake Begin......");
    sStartFailed = false;
    engine::Application::SetCulture("en-US");
    Util::AddMissingComponent<CoDelegator>(gameObject());
    Util::AddMissingComponent<SoundMgr>(gameObject());
    engine::Screen::SetSleepTimeout(engine::Screen::NeverSleep);
}

void Launch::Start() {
    CoDelegator::Coroutine(InitClient(), "InitClient");
}

engine::Routine Launch::InitClient() {
    Vornex::UI::WindowMgr::Instance().OpenWindow<LoadingWindow>();
    co_await CoDelegator::Coroutine(RefDataMgr::Instance().Init(), "RefDataMgr.Init");
    // Without a single world there is nothing to build or to run, and every manager would report
    // the missing factory on every frame; start-up stops here, saying why once.
    if (RefFactory::cacheMap.Empty()) {
        engine::LogError(
            "Launch: the factory table (refdata/factory) holds no factory; the game cannot start");
        sStartFailed = true;
        engine::Application::Quit();
        co_return;
    }
    InitLogic();
}

void Launch::InitLogic() {
    mPrompts = std::make_shared<EconomyPrompts>();
    // The seventeen start-up calls, in this order, all within this frame: 1 to 12 the managers,
    // from the object pool to the intro timeline, in the session's order.
    mSession = &GameSession::CurrentOrNew(mOwnSession);
    if (!mSession->Start(OnSaveGame)) {
        // The contract line named the missing manager; a game without it cannot run.
        sStartFailed = true;
        engine::Application::Quit();
        return;
    }
    TimeLineMgr* timeline = TimeLineMgr::Instance();  // there since the session started
    Vornex::UI::WindowMgr::Instance().OpenWindow<VirtualJoystickWindow>();  // 13
    Vornex::UI::WindowMgr::Instance().OpenWindow<FlyWrapperWindow>();       // 14
    Vornex::UI::WindowMgr::Instance().OpenWindow<MainWindow>();             // 15
    // 16 the debug-menu entries, at the next scheduler tick
    // The callbacks hold the launcher weakly: a launcher destroyed before they fire is skipped.
    engine::Ref<Launch> self(this);
    Vornex::Schedule::Simulation::ScheduleCall(0)->Action = [self] {
        if (self) self->RegisterDebugMenus();
    };
    // 17 the intro; its end (or, without it, this call) makes the game run
    {
        if (timeline->playStartAnim) {
            // The intro is the player's first look at the factory: the loading screen goes
            // first, and the move waits until it has faded out.
            Vornex::UI::WindowMgr::Instance().CloseWindow<LoadingWindow>();
            timeline->holdWhile = [] {
                auto& windows = Vornex::UI::WindowMgr::Instance();
                auto it = windows.allList.find(std::string(LoadingWindow::StaticTypeName));
                Vornex::UI::BaseWindow* loading =
                    it == windows.allList.end() ? nullptr : it->second.Get();
                return loading && loading->gameObject()->activeInHierarchy();
            };
        }
        timeline->PlayStartAnim([self] {
            if (self) self->OnIntroFinished();
        });
    }
}

void Launch::RegisterDebugMenus() {
    Vornex::Core::DebugMgr* debug = Vornex::Core::DebugMgr::Instance();
    if (!debug) return;
    debug->AddDebugMenu("2小时",
                        [] { Wallet::AddCoin(FactoryMgr::Instance().IncomeBasePerSec() * 7200); });
    debug->AddDebugMenu("加钱", [] { Wallet::AddCoin(1e96); });
    debug->AddDebugMenu("钻石", [] { Wallet::AddDiamond(1.0000000150474662e30); });
    // Both gift entries raise a cash gift and a chest at once, past the limit of pending gifts.
    auto gift = [] {
        TipGift& gifts = *TipMgr::Instance().tipGift;
        gifts.RandomGift();
        gifts.RandomGold();
    };
    debug->AddDebugMenu("Gift", gift);
    debug->AddDebugMenu("OpenBoost", [] { DataMgr::Instance()->OpenBoost(); });
    debug->AddDebugMenu("飞行", [] { Send::SendMsg(SendType::ShowFlyReward); });
    debug->AddDebugMenu("Gift", gift);
    debug->AddDebugMenu("UnlockAll", [] { FactoryMgr::Instance().UnlockAll(); });
    debug->AddDebugMenu("主场景", [this] { mIsShowMain = !mIsShowMain; });
    debug->AddDebugMenu("表演", [this] { mIsShowFloor = !mIsShowFloor; });
    debug->AddDebugMenu("机器人", [this] { mIsShowRotot = !mIsShowRotot; });
    debug->AddDebugMenu("清除", [] { DataMgr::Instance()->ClearData(); });
}

void Launch::OnIntroFinished() {
    DataMgr* data = DataMgr::Instance();
    data->OnPause(false);
    data->Ready();
    inited = true;
    SaveStatusTip::Start();
}

void Launch::Update() {
    Vornex::Schedule::Simulation::Tick();
    if (!inited) return;
    DataMgr* data = DataMgr::Instance();
    data->LogicUpdate();
    data->UpdateFlyTime();  // flying rewards come by themselves, every 120 s without one
    // Before the managers, so a window the key closes hands the play input back this frame.
    HandleBackKey();
    ShopMgr::Instance().LogicUpdate();
    FactoryMgr::Instance().LogicUpdate();
    TipMgr::Instance().LogicUpdate();
    Vornex::Mgrs::CameraMgr::Instance()->LogicUpdate();
    // The views read the debug display switches; the launcher owns them.
    DisplaySwitches::Current() = {mIsShowMain, mIsShowFloor, mIsShowRotot};
    GameLogicMgr::Instance()->LogicUpdate();
}

void Launch::OnApplicationFocus(bool focused) {
    // Focus may come and go while the tables load, before the session has started.
    if (DataMgr* data = DataMgr::Instance()) data->OnPause(!focused);
    if (!focused) OnSaveGame.Invoke();
}

void Launch::OnDestroy() {
    if (mSession) {
        if (mOwnSession)
            mSession->LetGo();
        else
            mSession->End();
    }
    mPrompts.reset();
    SaveStatusTip::Stop();
    if (AchievementMgr::HasInstance()) AchievementMgr::Instance().Clear();
}

void Launch::OnApplicationQuit() {
    // The player may quit while the tables load, before the session has started.
    if (DataMgr* data = DataMgr::Instance()) data->OnPause(true);
    OnSaveGame.Invoke();
    // The scene goes next, and its managers with it.
    if (mSession) mSession->End();
}
