/*
 * Keeps one table of managers, each with a start and a stop function, and runs it forwards in
 * Start and backwards in the destructor. Scene managers are looked up and only initialised here,
 * while plain ones are reached through Instance() and dropped from the core session by type. A
 * file-wide pointer holds the current session; the constructor sets it, and LetGo, the destructor
 * or the end of the engine context clears it. The start-up flag goes up only after the whole table
 * has started and comes down before teardown.
 */
#include "app/GameSession.h"

#include "engine/core/Contract.h"
#include "engine/core/EngineState.h"
#include "engine/core/Log.h"
#include "framework/core/Session.h"
#include "framework/core/StartUp.h"
#include "framework/data/ObjectPool.h"
#include "game/economy/DataMgr.h"
#include "game/economy/FactoryMgr.h"
#include "game/economy/ShopMgr.h"
#include "game/economy/UpgradeMgr.h"
#include "game/goals/AchievementMgr.h"
#include "game/goals/MissionMgr.h"
#include "game/goals/SpinMgr.h"
#include "game/goals/TipMgr.h"
#include "game/world/CameraMgr.h"
#include "game/world/GameLogicMgr.h"
#include "game/world/TimeLineMgr.h"

#include <string>

namespace {

GameSession* sCurrent = nullptr;
engine::context::Mark sMark;

// A manager of the scene: there by contract. The message names it, the contract's place the
// session's start-up.
template <class T>
T* SceneManager(const char* name) {
    // May still be null after the contract line, so the steps that call this test the pointer
    // before Init and return false to stop the start-up.
    T* manager = T::Instance();
    GS_CONTRACT(manager != nullptr, std::string("GameSession: the scene has no ") + name);
    return manager;
}

// A manager the session makes: built on first read; it goes when the game does, before the
// engine context's session ends with whatever else is left in it.
template <class T>
void Forget() {
    Vornex::Core::Session::Current().Drop<T>();
}

// One manager: its name, how it starts and how it goes. The scene's managers go with their
// objects, before the session ends.
struct Step {
    const char* name;
    // False when the manager is not there to start.
    bool (*start)(engine::Event<>& onSaveGame);
    void (*stop)();
};

void NoStop() {}

// Row order is the start order, and its reverse the stop order, so a new manager belongs below
// those its Init reads. Only AchievementMgr uses the save event; the other rows ignore it.
const Step kSteps[] = {
    {"ObjectPool",
     [](engine::Event<>&) {
         ObjectPool::Instance().Init();
         return true;
     },
     &Forget<ObjectPool>},
    {"CameraMgr",
     [](engine::Event<>&) {
         Vornex::Mgrs::CameraMgr* camera = SceneManager<Vornex::Mgrs::CameraMgr>("CameraMgr");
         if (camera) camera->Init();
         return camera != nullptr;
     },
     &NoStop},
    {"DataMgr",
     [](engine::Event<>&) {
         DataMgr* data = SceneManager<DataMgr>("DataMgr");
         if (data) data->Init();
         return data != nullptr;
     },
     &NoStop},
    {"FactoryMgr",
     [](engine::Event<>&) {
         FactoryMgr::Instance().Init();
         return true;
     },
     &Forget<FactoryMgr>},
    {"UpgradeMgr",
     [](engine::Event<>&) {
         UpgradeMgr::Instance().InitDic();
         return true;
     },
     &Forget<UpgradeMgr>},
    {"TipMgr",
     [](engine::Event<>&) {
         TipMgr::Instance().Init();
         return true;
     },
     &Forget<TipMgr>},
    {"MissionMgr",
     [](engine::Event<>&) {
         MissionMgr::Instance().Init();
         return true;
     },
     &Forget<MissionMgr>},
    {"AchievementMgr",
     [](engine::Event<>& onSaveGame) {
         AchievementMgr::Instance().Init(onSaveGame);
         return true;
     },
     &Forget<AchievementMgr>},
    {"ShopMgr",
     [](engine::Event<>&) {
         ShopMgr::Instance().Init();
         return true;
     },
     &Forget<ShopMgr>},
    {"SpinMgr",
     [](engine::Event<>&) {
         SpinMgr::Instance().InitDic();
         return true;
     },
     &Forget<SpinMgr>},
    {"GameLogicMgr",
     [](engine::Event<>&) {
         GameLogicMgr* logic = SceneManager<GameLogicMgr>("GameLogicMgr");
         if (logic) logic->Init();
         return logic != nullptr;
     },
     &NoStop},
    {"TimeLineMgr",
     [](engine::Event<>&) {
         TimeLineMgr* timeline = SceneManager<TimeLineMgr>("TimeLineMgr");
         if (timeline) timeline->Init();
         return timeline != nullptr;
     },
     &NoStop},
};

}  // namespace

GameSession::GameSession() {
    GS_CONTRACT(sCurrent == nullptr, "GameSession: a second session in one engine context");
    sCurrent = this;
    // Clears the pointer at the context's end too, so a session made in the next context does not
    // trip the contract above.
    engine::context::AtEndOnce(sMark, [] { sCurrent = nullptr; });
}

GameSession::~GameSession() {
    End();
    // Walks the whole table even after a failed Start, so a stop function must cope with a start
    // that never ran.
    if (mStarted)
        for (auto step = std::rbegin(kSteps); step != std::rend(kSteps); ++step) step->stop();
    // After LetGo a newer session may be current, and its pointer must survive this one's
    // destruction.
    if (sCurrent == this) sCurrent = nullptr;
}

GameSession* GameSession::Current() {
    return sCurrent;
}

GameSession& GameSession::CurrentOrNew(bool& ownNew) {
    ownNew = sCurrent == nullptr;
    if (sCurrent) return *sCurrent;
    auto* session = new GameSession();
    // The context owns this session, so callers keep a plain pointer and must not delete it. A
    // second call finds it current and reports ownNew as false.
    engine::context::AtEnd([session] { delete session; });
    return *session;
}

bool GameSession::Start(engine::Event<>& onSaveGame) {
    if (!GS_CONTRACT(!mStarted, "GameSession: started twice")) return false;
    // Set before the loop, so a failed start cannot be retried on the same session either.
    mStarted = true;  // what did start is torn down, whatever stopped the rest
    for (const Step& step : kSteps)
        if (!step.start(onSaveGame)) return false;
    Vornex::Core::StartUp::SetDone(true);
    return true;
}

void GameSession::LetGo() {
    End();
    if (sCurrent == this) sCurrent = nullptr;
}

void GameSession::End() {
    Vornex::Core::StartUp::SetDone(false);
}

std::vector<std::string_view> GameSession::Order() {
    std::vector<std::string_view> names;
    // The views point at string literals in the table, so they stay valid after the session is
    // gone.
    for (const Step& step : kSteps) names.emplace_back(step.name);
    return names;
}
