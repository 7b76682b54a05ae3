/*
 * Keeps one factory view in step with the economy by turning status events and bus messages into
 * calls on that view. The Ready status builds the first view; factory upgrades and unlock-all
 * replace it, while floor messages refresh parts of the view in place. Handlers read the view
 * through mCurFacView and do nothing to it when it is empty, so messages may arrive before a view
 * exists. Init must run before any of this reacts, and OnDestroy ends the subscriptions.
 */
#include "game/world/GameLogicMgr.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "framework/core/Send.h"
#include "framework/data/ObjectPool.h"
#include "framework/data/SoundMgr.h"
#include "framework/data/SoundNames.h"
#include "game/economy/DataMgr.h"
#include "game/economy/FactoryInfo.h"
#include "game/economy/FactoryMgr.h"
#include "game/economy/FloorInfo.h"
#include "game/world/BaseFactory.h"
#include "game/world/Person.h"
#include "game/world/SoundSetting.h"

using Vornex::Mgrs::GameStatusData;
using Vornex::Mgrs::SubGameStatus;

namespace {
const char* kFactoryFolder = "Factory";

// Each kind of factory has its own tune; a view rebuilt for the same kind keeps it playing
// rather than starting it over.
void PlayFactoryMusic(const FactoryInfo& info) {
    if (!SoundMgr::HasInstance() || !info.mRefFactory) return;
    const auto type = static_cast<size_t>(info.mRefFactory->FactoryType);
    // Types count from 1 while the table counts from 0, so type 1 plays entry 0. Testing the lower
    // bound first keeps type - 1 from wrapping around; a type outside the table leaves the current
    // music alone.
    if (type < 1 || type > SoundNames::FactoryMusic.size()) return;
    const std::string_view music = SoundNames::FactoryMusic[type - 1];
    SoundMgr* sound = SoundMgr::Instance();
    if (sound->PlayingMusic() == music) return;
    // The mixer runs on its own thread: a muted game must be muted before the first note,
    // not when the main display opens later in the frame.
    ApplyStoredSoundSetting();
    sound->PlayMusic(music);
}
}  // namespace

void GameLogicMgr::Init() {
    // A second call would subscribe every handler twice, and each earning would then be shown
    // twice.
    if (mInited) return;
    mInited = true;
    engine::Ref<GameLogicMgr> self(this);
    mSubscriptions += DataMgr::Instance()->ActGameStatusChange.Add([self](GameStatusData status) {
        if (self) self->OnGameStatus(status);
    });
    mSubscriptions +=
        Send::Subscribe(SendType::FactoryChange, {this, &GameLogicMgr::OnFactoryChange});
    mSubscriptions +=
        Send::Subscribe(SendType::FactoryUpgrade, {this, &GameLogicMgr::OnFactoryUpgrade});
    mSubscriptions +=
        Send::Subscribe(SendType::UnlockAllView, {this, &GameLogicMgr::OnUnlockAllView});
    mSubscriptions +=
        Send::Subscribe(SendType::FloorEarnCoin, {this, &GameLogicMgr::OnFloorEarnCoin});
    mSubscriptions += Send::Subscribe(SendType::FloorUnlock, {this, &GameLogicMgr::OnFloorUnlock});
    mSubscriptions +=
        Send::Subscribe(SendType::FloorUpgrade, {this, &GameLogicMgr::OnFloorUpgrade});
    mSubscriptions += Send::Subscribe(SendType::FloorPrestigeUpgrade,
                                      {this, &GameLogicMgr::OnFloorPrestigeUpgrade});
    mSubscriptions +=
        Send::Subscribe(SendType::ReloadLayout, {this, &GameLogicMgr::OnReloadLayout});
}

void GameLogicMgr::OnDestroy() {
    if (!mInited) return;
    // Lowering the flag along with the subscriptions lets a later Init subscribe afresh.
    mInited = false;
    mSubscriptions.Clear();
}

void GameLogicMgr::LogicUpdate() {
    if (BaseFactory* view = mCurFacView.Get()) view->LogicUpdate();
}

void GameLogicMgr::OnGameStatus(GameStatusData data) {
    if (data.NewSubStatus == SubGameStatus::Ready) InitFactory();
}

void GameLogicMgr::InitFactory() {
    // A failed build leaves the previous view reference as it was, unlike RebuildView, which
    // stores the null.
    if (BaseFactory* view = CreateView(FactoryMgr::Instance().CurFactoryInfo())) mCurFacView = view;
}

// Takes the object from the pool under this manager's transform, binds the factory to its view,
// then starts the music. Each failure is logged and returns null, and the caller decides what
// becomes of mCurFacView.
BaseFactory* GameLogicMgr::CreateView(FactoryInfo* info) {
    if (!info) {
        engine::LogError("GameLogicMgr CreateView: no current factory");
        return nullptr;
    }
    const std::string& name = info->mRefFactory->PrefabName;
    engine::GameObject* go = ObjectPool::Instance().Get(kFactoryFolder, name, transform());
    if (!go) {
        engine::LogError("GameLogicMgr CreateView: no factory template Prefab/{}/{}",
                         kFactoryFolder, name);
        return nullptr;
    }
    auto* view = go->GetComponent<BaseFactory>();
    if (!view) {
        engine::LogError("GameLogicMgr CreateView: Prefab/{}/{} has no BaseFactory", kFactoryFolder,
                         name);
        // The object has already left the pool, so it is handed back rather than left in the scene
        // without a view to drive it.
        ObjectPool::Instance().Recycle(go);
        return nullptr;
    }
    view->SetData(info);
    PlayFactoryMusic(*info);
    return view;
}

void GameLogicMgr::RebuildView() {
    // The old view is cleared before the new one is requested, so two views are never bound
    // through this manager at once. If the build then fails, mCurFacView becomes null and later
    // floor messages are ignored until another build succeeds.
    if (BaseFactory* view = mCurFacView.Get()) view->ClearData();
    mCurFacView = CreateView(FactoryMgr::Instance().CurFactoryInfo());
}

void GameLogicMgr::OnFactoryChange(const MsgPayload&) {
    FactoryInfo* current = FactoryMgr::Instance().CurFactoryInfo();
    BaseFactory* view = mCurFacView.Get();
    // Before the first view exists (or after its template was missing) a change builds one, as
    // the upgrade and unlock-all messages do.
    if (view && current && view->mFacInfo() == current) {
        // The same factory object is still current, so binding it again refreshes the view without
        // a trip through the pool. This path also leaves the music untouched.
        view->SetData(current);
        return;
    }
    RebuildView();
}

void GameLogicMgr::OnFactoryUpgrade(const MsgPayload&) {
    RebuildView();
}

void GameLogicMgr::OnUnlockAllView(const MsgPayload&) {
    RebuildView();
}

void GameLogicMgr::OnFloorEarnCoin(const MsgPayload& args) {
    BaseFactory* view = mCurFacView.Get();
    if (!view) return;
    // The payload carries the floor first and the amount second; the types asked for here must
    // match what the sender packs.
    view->ShowEarn(MsgArg<FloorInfo*>(args, 0), MsgArg<double>(args, 1));
}

void GameLogicMgr::OnFloorUnlock(const MsgPayload& args) {
    BaseFactory* view = mCurFacView.Get();
    if (!view) return;
    FloorInfo* floor = MsgArg<FloorInfo*>(args, 0);
    if (!floor) return;
    // The unlocked floor is refreshed first, then the one after it, since an unlock can change
    // what the next floor shows too.
    view->OnReloadFloor(floor);
    FactoryInfo* current = FactoryMgr::Instance().CurFactoryInfo();
    // The next floor is looked up in the current factory, so a floor belonging to another factory
    // must stop here or its neighbour would be sought in the wrong one.
    if (!current || floor->RefFacID() != current->RefFactoryID()) return;
    if (FloorInfo* next = current->NextFloorInfo(*floor)) view->OnReloadFloor(next);
}

void GameLogicMgr::OnFloorUpgrade(const MsgPayload& args) {
    BaseFactory* view = mCurFacView.Get();
    if (!view) return;
    if (FloorInfo* floor = MsgArg<FloorInfo*>(args, 0)) view->OnReloadFloor(floor);
}

void GameLogicMgr::OnFloorPrestigeUpgrade(const MsgPayload& args) {
    BaseFactory* view = mCurFacView.Get();
    FactoryInfo* info = view ? view->mFacInfo() : nullptr;
    if (!info) return;
    // The message names the floor by its id; a floor of another factory has no view here.
    const int floorId = MsgArg<int>(args, 0);
    // The dictionary is keyed by something other than the id compared here, so the floors are
    // scanned instead of looked up. Empty entries are skipped, and an id that matches none
    // refreshes nothing.
    for (auto& [num, floor] : info->mFloorDic)
        if (floor && floor->RefFloorID() == floorId) view->OnReloadFloor(floor.get());
}

void GameLogicMgr::OnReloadLayout(const MsgPayload&) {
    if (BaseFactory* view = mCurFacView.Get()) view->OnReloadLayout();
}
