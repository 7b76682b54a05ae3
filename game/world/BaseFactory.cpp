/*
 * Fills one factory's scene from pooled objects, runs it frame by frame and hands the objects
 * back. SetData binds the record and builds layout and floors; after that LogicUpdate has to be
 * called per frame, since it also ticks the countdown behind FixedLogicUpdate, where the avatar
 * and robots spawn and the collect-all offer is raised. Robots, piles and earn texts leave the
 * shared lists through ClearRobot, ClearCash and HideEarn, so loops that can trigger this walk a
 * copy or run backwards. A pile is listed by GenCash, joins mFlyingCashes through StartFlight and
 * leaves both lists in ClearCash.
 */
#include "game/world/BaseFactory.h"

#include "engine/core/Log.h"
#include "engine/core/NumberFormat.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/render/Camera.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "framework/data/ObjectPool.h"
#include "framework/data/SoundMgr.h"
#include "framework/data/SoundNames.h"
#include "framework/ui/WindowMgr.h"
#include "game/ads/AdManager.h"
#include "game/economy/FactoryInfo.h"
#include "game/economy/FactoryMgr.h"
#include "game/economy/UpgradeMgr.h"
#include "game/goals/AchievementMgr.h"
#include "game/world/BaseFactoryUI.h"
#include "game/world/BaseFloor.h"
#include "game/world/BaseFloorCash.h"
#include "game/world/CameraMgr.h"
#include "game/world/CollectAllOffer.h"
#include "game/world/DisplaySwitches.h"
#include "game/world/FxEarnProxy.h"
#include "game/world/Layout.h"
#include "game/world/PermanentWindows.h"
#include "game/world/Person.h"
#include "game/world/Robot.h"
#include "game/world/RobotCrowd.h"
#include "game/world/Steering.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <utility>

namespace {
const char* kLayoutFolder = "Layout";
const char* kFloorFolder = "Floor";
const char* kAgentFolder = "Agent";
const char* kParticleFolder = "Particle";
const char* kPersonTemplate = "player";
const char* kRobotTemplate = "Robot";
const char* kEarnTemplate = "CoinFlyTxt";
// Opened by name: the world window may not exist yet.
const char* kNewWorldWindow = "NewWorldWindow";
const engine::Vector3 kEarnLift{0, 2, 0};

// Removes the first reference to the item and keeps the order of the rest, which the gate queue
// and the flight list depend on. An item that is not listed changes nothing, so a second removal
// does no harm.
template <class T>
void EraseRef(std::vector<engine::Ref<T>>& list, const T* item) {
    auto it = std::find_if(list.begin(), list.end(),
                           [item](const engine::Ref<T>& r) { return r.Get() == item; });
    if (it != list.end()) list.erase(it);
}

template <class T>
bool ContainsRef(const std::vector<engine::Ref<T>>& list, const T* item) {
    return std::any_of(list.begin(), list.end(),
                       [item](const engine::Ref<T>& r) { return r.Get() == item; });
}

// Puts the object exactly on its parent anchor; its scale is left as it was.
void ZeroLocalPose(engine::Transform* t) {
    t->SetLocalPosition(engine::Vector3(0));
    t->SetLocalRotation(engine::Quaternion(1, 0, 0, 0));
}

/// A walker from the "Agent" folder placed on its anchor, or null (logged, and an object
/// without the component goes back) when the template is missing or wrong.
template <class T>
T* TakeWalker(const char* name, engine::Transform* anchor, const char* who) {
    engine::GameObject* go = ObjectPool::Instance().Get(kAgentFolder, name, anchor);
    if (!go) {
        engine::LogError("{}: no template Prefab/{}/{}", who, kAgentFolder, name);
        return nullptr;
    }
    ZeroLocalPose(go->transform());
    T* walker = go->GetComponent<T>();
    if (!walker) {
        engine::LogError("{}: Prefab/{}/{} has no {}", who, kAgentFolder, name, T::StaticTypeName);
        ObjectPool::Instance().Recycle(go);
    }
    return walker;
}
}  // namespace

// ---- binding and teardown ----------------------------------------------------------------

void BaseFactory::SetData(FactoryInfo* info) {
    // The record is stored first because CreateFloorViews and RefreshNewWorldWindow read it from
    // the member, the latter without a null check. Binding null stops here and builds nothing.
    _mFacInfo = info;
    if (!info) return;
    CreateLayoutView();
    CreateFloorViews();
    gameObject()->SetActive(true);
    RefreshNewWorldWindow();
    ApplySunBox();
    // The countdown does not run by itself: LogicUpdate ticks it, so the half-second work stands
    // still whenever the view's frames do.
    mCountDown = std::make_unique<CountDown>(
        FIXED_INTERVAL, [this] { FixedLogicUpdate(); }, "BaseFactory");
    mBaseFactoryUI = GetComponent<BaseFactoryUI>();
    if (BaseFactoryUI* ui = mBaseFactoryUI.Get()) ui->SetData(info);
}

void BaseFactory::RefreshNewWorldWindow() const {
    // The window is offered only while the current factory is still locked. Until the game has
    // a world window there is nothing to open or close.
    if (!engine::ComponentRegistry::Has(kNewWorldWindow)) return;
    auto& windows = Vornex::UI::WindowMgr::Instance();
    if (_mFacInfo->IsUnlock())
        windows.CloseWindow(kNewWorldWindow);
    else
        windows.OpenWindow(kNewWorldWindow);
}

void BaseFactory::ApplySunBox() const {
    // A template without a sun box leaves the camera's background as the scene had it.
    if (!mSunBox.set) return;
    if (engine::Camera* camera = engine::Camera::main()) {
        camera->background().clear = engine::CameraClear::Gradient;
        camera->background().zenith = mSunBox.zenith;
        camera->background().horizon = mSunBox.horizon;
    }
}

void BaseFactory::ClearData() {
    engine::LogInfo("BaseFactory ClearData FactoryID {} ",
                    _mFacInfo ? _mFacInfo->RefFactoryID() : 0);
    // With the record gone, GateRemoveRobot, the floor version of ShowEarn and the cash magnet
    // return early, so a callback during the teardown below earns no gate coin.
    _mFacInfo = nullptr;
    if (Layout* layout = mLayout.Get()) layout->ClearData();
    mLayout.Reset();
    if (Person* person = mPerson.Get()) person->ClearData();
    mPerson.Reset();
    // CreatePersonView gave the camera the avatar's transform to follow; it has to let go now that
    // the avatar has been cleared.
    Vornex::Mgrs::CameraMgr::Instance()->SetCameraFollow(nullptr);
    mQueueRobots.clear();
    ClearRobots();
    ClearFloors();
    // Each text takes itself out of the list as it goes back.
    const auto texts = earnProxyList;
    for (const auto& text : texts)
        if (FxEarnProxy* proxy = text.Get()) proxy->ClearData();
    earnProxyList.clear();
    // The view's own object goes back last, after the pieces that were placed under it.
    ObjectPool::Instance().Recycle(gameObject());
}

void BaseFactory::ClearRobots() {
    // The loop walks a copy because ClearRobot erases from mRobots, which would break an iteration
    // over the list itself.
    const auto robots = mRobots;
    for (const auto& r : robots)
        if (Robot* robot = r.Get()) robot->ClearData();
    mRobots.clear();
}

void BaseFactory::ClearRobot(Robot* robot) {
    EraseRef(mRobots, robot);
}

void BaseFactory::ClearFloors() {
    // Copies again, so that a view being cleared may touch the maps without upsetting the loops.
    // Full views and bare stages are kept in separate maps, and both must be emptied before
    // CreateFloorViews can rebuild.
    const auto floors = mFloorViewDic;
    for (const auto& [num, view] : floors)
        if (BaseFloor* floor = view.Get()) floor->ClearData();
    mFloorViewDic.clear();
    const auto stages = mStageViewDic;
    for (const auto& [num, view] : stages)
        if (BaseFloor* stage = view.Get()) stage->ClearData();
    mStageViewDic.clear();
}

void BaseFactory::RefreshStageViews() {
    if (!_mFacInfo) return;
    // A world not yet bought shows only its first floor, as its offer.
    const bool open = _mFacInfo->IsUnlock();
    for (auto& [num, floor] : _mFacInfo->mFloorDic) {
        auto stage = mStageViewDic.find(num);
        // A floor number has either a full view or a stage, not both. With floors 1 and 2 bought
        // and 3 next, views stand on 1 to 3, so floors 4 and up want a stage; in a locked factory
        // no floor wants one, and stages left over are removed.
        const bool wanted = open && !mFloorViewDic.contains(num);
        if (!wanted && stage != mStageViewDic.end()) {
            if (BaseFloor* view = stage->second.Get()) view->ClearData();
            mStageViewDic.erase(stage);
        } else if (wanted && stage == mStageViewDic.end()) {
            engine::Transform* parent = floorParent(num);
            engine::GameObject* go =
                parent ? ObjectPool::Instance().Get(kFloorFolder, floor->Ref().Prefab, parent)
                       : nullptr;
            if (BaseFloor* view = go ? go->GetComponent<BaseFloor>() : nullptr) {
                view->SetStageView(this, floor.get());
                mStageViewDic[num] = view;
            } else if (go) {
                // An object without a BaseFloor would be tracked by no map, so it goes straight
                // back to the pool.
                ObjectPool::Instance().Recycle(go);
            }
        }
    }
}

// ---- layout and floors -------------------------------------------------------------------

void BaseFactory::CreateLayoutView() {
    // This guard makes repeated calls harmless; it is also why OnReloadLayout has to empty mLayout
    // before calling here.
    if (mLayout) return;
    // The layout comes from the manager's current factory, not from _mFacInfo, so the two should
    // be the same factory when this runs.
    FactoryInfo* current = FactoryMgr::Instance().CurFactoryInfo();
    if (!current || !current->mRefLayout) {
        engine::LogError("CreateLayoutView: the current factory has no layout record");
        return;
    }
    // A shared pointer of its own keeps the record alive through this call even if the factory is
    // given another layout meanwhile.
    std::shared_ptr<RefLayout> ref = current->mRefLayout;
    engine::LogInfo("CreateLayoutView level {}", ref->LayoutID);
    engine::GameObject* go =
        ObjectPool::Instance().Get(kLayoutFolder, ref->PrefabName, transform());
    if (!go) {
        engine::LogError("CreateLayoutView: no layout template Prefab/{}/{}", kLayoutFolder,
                         ref->PrefabName);
        return;
    }
    ZeroLocalPose(go->transform());
    Layout* layout = go->GetComponent<Layout>();
    if (!layout) {
        engine::LogError("CreateLayoutView: Prefab/{}/{} has no Layout", kLayoutFolder,
                         ref->PrefabName);
        ObjectPool::Instance().Recycle(go);
        return;
    }
    mLayout = layout;
    layout->SetData(this, ref);
    // The robots plan on the piece's mesh from their first step, before its surface would build
    // itself on its first frame; a piece back from the pool keeps the mesh it had.
    if (auto* surface = go->GetComponentInChildren<engine::NavMeshSurface>())
        if (!surface->navMesh().IsBuilt()) surface->BuildNavMesh();
}

void BaseFactory::OnReloadLayout() {
    engine::LogInfo("OnReloadLayout");
    // The old piece is held in a local so that mLayout can be emptied; otherwise CreateLayoutView
    // would see a layout and return without building.
    engine::Ref<Layout> old = mLayout;
    mLayout.Reset();
    CreateLayoutView();
    // The old piece goes only after the new one stands, so the ground never disappears.
    if (Layout* layout = old.Get()) layout->ClearData();
}

void BaseFactory::CreateFloorViews() {
    // Views that already exist are left alone; a full rebuild goes through OnReloadFloors, which
    // clears the maps first.
    if (!mFloorViewDic.empty() || !_mFacInfo) return;
    for (auto& [num, floor] : _mFacInfo->mFloorDic) {
        engine::LogInfo("CreateLayoutView FloorID {}", floor->RefFloorID());
        if (BaseFloor* view = GenFloorView(floor.get())) mFloorViewDic[floor->FloorNum()] = view;
        // The break comes after the view is made, so the first locked floor still gets a full view
        // and the ones behind it are left to RefreshStageViews.
        if (!floor->IsUnlock()) break;
    }
    RefreshStageViews();
}

BaseFloor* BaseFactory::GenFloorView(FloorInfo* floor) {
    // The anchor is looked up before the pool is asked, so a missing anchor leaves no object to
    // hand back.
    engine::Transform* parent = floorParent(floor->FloorNum());
    if (!parent) {
        engine::LogError("GenFloorView: the factory has no anchor Floor_{}", floor->FloorNum());
        return nullptr;
    }
    const std::string& name = floor->Ref().Prefab;
    engine::GameObject* go = ObjectPool::Instance().Get(kFloorFolder, name, parent);
    if (!go) {
        engine::LogError("GenFloorView: no floor template Prefab/{}/{}", kFloorFolder, name);
        return nullptr;
    }
    auto* view = go->GetComponent<BaseFloor>();
    if (!view) {
        engine::LogError("GenFloorView: Prefab/{}/{} has no BaseFloor", kFloorFolder, name);
        ObjectPool::Instance().Recycle(go);
        return nullptr;
    }
    view->SetData(this, floor);
    return view;
}

engine::Transform* BaseFactory::floorParent(int floorNum) const {
    engine::Transform* floors = mFloors.Get();
    if (!floors) return nullptr;
    // Anchors are found by name under mFloors: floor 3 stands on the child "Floor_3". Renaming
    // them in the template leaves the floor without a view.
    return floors->Find(fmt::format("Floor_{}", floorNum));
}

void BaseFactory::OnReloadFloor(FloorInfo* floor) {
    // A reload meant for a floor of another factory is ignored; floor numbers alone would not tell
    // them apart.
    if (!floor || !_mFacInfo || floor->RefFacID() != _mFacInfo->RefFactoryID()) return;
    const int num = floor->FloorNum();
    auto it = mFloorViewDic.find(num);
    // The robots watching the floor keep watching its rebuilt view, so their count moves over.
    int visitors = 0;
    if (it != mFloorViewDic.end()) {
        if (BaseFloor* old = it->second.Get()) {
            // The count is read before ClearData, while the old view still holds it.
            visitors = old->mVistorNum;
            old->ClearData();
        }
        mFloorViewDic.erase(it);
    }
    if (BaseFloor* view = GenFloorView(floor)) {
        // With 3 robots watching, the new view starts at 3 instead of losing them; a locked floor
        // starts at 0 whatever the old view held.
        view->mVistorNum = floor->IsUnlock() ? visitors : 0;
        mFloorViewDic[num] = view;
    }
    // The floor may have stood as a bare stage until now. Its number is in mFloorViewDic by this
    // point, so the refresh takes that stage away.
    RefreshStageViews();
}

void BaseFactory::OnReloadFloors() {
    ClearFloors();
    CreateFloorViews();
}

BaseFloor* BaseFactory::TakeFloor(engine::Transform* currentFloor) {
    // Random keys shuffle the floors. With keys 0.7, 0.2 and 0.5 for floors 1, 2 and 3 the order
    // is 2, 3, 1. A robot on floor 2 is offered 3, then 1, and gets floor 2 again only if neither
    // is open. Null means no floor can take a robot, and the caller must expect it.
    std::vector<std::pair<float, BaseFloor*>> order;
    for (const auto& [num, view] : mFloorViewDic)
        if (BaseFloor* floor = view.Get()) order.emplace_back(engine::Random::value(), floor);
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    auto open = [](BaseFloor* floor) {
        return floor->mFloorInfo() && floor->mFloorInfo()->IsUnlock() && floor->CanWatch();
    };
    for (const auto& [key, floor] : order)
        if (floor->transform() != currentFloor && open(floor)) return floor;
    for (const auto& [key, floor] : order)
        if (open(floor)) return floor;
    return nullptr;
}

// ---- avatar ------------------------------------------------------------------------------

void BaseFactory::CreatePersonView() {
    // FixedLogicUpdate calls this on every tick of an unlocked factory, and the guard keeps it to
    // one avatar. While the template is missing, mPerson stays empty and the next tick tries
    // again.
    if (mPerson) return;
    Person* person = TakeWalker<Person>(kPersonTemplate, mPersonBornPos.Get(), "CreatePersonView");
    if (!person) return;
    mPerson = person;
    person->SetData(this);
    Vornex::Mgrs::CameraMgr::Instance()->SetCameraFollow(person->transform());
}

// ---- gate queue --------------------------------------------------------------------------

int BaseFactory::GateAppendRobot(Robot* robot) {
    mQueueRobots.emplace_back(robot);
    // The returned place counts from 0 at the gate and holds only until a robot ahead leaves;
    // GateRobotQueueIndex gives the current one.
    return static_cast<int>(mQueueRobots.size()) - 1;
}

int BaseFactory::GateRobotQueueIndex(const Robot* robot) const {
    for (size_t i = 0; i < mQueueRobots.size(); ++i)
        if (mQueueRobots[i].Get() == robot) return static_cast<int>(i);
    // A robot that is not queueing gets -1, which must not be passed on to GateQueuePos: it would
    // give a point beyond the gate.
    return -1;
}

engine::Vector3 BaseFactory::GateQueuePos(int index) const {
    // The queue stretches towards negative x. With the gate at x = 10, place 0 is at 10 and place
    // 3 at 10 - 0.8 * 3 = 7.6. Without a gate anchor it starts at the factory's own position.
    engine::Vector3 gate = mGatePos ? mGatePos->position() : transform()->position();
    return gate + engine::Vector3(-GATE_QUEUE_SPACING * static_cast<float>(index), 0, 0);
}

void BaseFactory::GateRemoveRobot(Robot* robot) {
    // Erasing moves the robots behind one place forward, so their GateRobotQueueIndex drops by
    // one.
    EraseRef(mQueueRobots, robot);
    if (!_mFacInfo) return;
    // The coin is triggered before the robot is checked: a null robot skips just the sound and the
    // text, which needs a position.
    const double gain = _mFacInfo->TriggerGateCoin();
    if (!robot) return;
    SoundMgr::Play(SoundNames::GatePay);
    ShowEarn(robot->transform()->position() + kEarnLift, gain);
}

// ---- cash --------------------------------------------------------------------------------

void BaseFactory::GenCash(Robot* robot, BaseFloor* floor) {
    if (!floor || !floor->mFloorInfo()) return;
    FloorInfo* info = floor->mFloorInfo();
    const std::string& name = info->Ref().CashPrefab;
    engine::GameObject* go = ObjectPool::Instance().Get(kFloorFolder, name, transform());
    if (!go) {
        engine::LogError("GenCash: no cash template Prefab/{}/{}", kFloorFolder, name);
        return;
    }
    auto* cash = go->GetComponent<BaseFloorCash>();
    if (!cash) {
        engine::LogError("GenCash: Prefab/{}/{} has no BaseFloorCash", kFloorFolder, name);
        ObjectPool::Instance().Recycle(go);
        return;
    }
    cash->SetData(robot, floor);
    cash->SetListedBy(this);
    // A pile that is already listed is not added twice, otherwise TallyPiles would count its coins
    // twice.
    if (!ContainsRef(mBaseFloorCashes, cash)) mBaseFloorCashes.emplace_back(cash);
    if (_mFacInfo)
        AchievementMgr::Instance().AddAchievement(_mFacInfo->RefFactoryID(), info->FloorNum(), 1);
}

void BaseFactory::ClearCash(BaseFloorCash* cash) {
    // A flying pile is in both lists, so it has to leave both; for a pile that was still lying the
    // second call finds nothing.
    EraseRef(mBaseFloorCashes, cash);
    EraseRef(mFlyingCashes, cash);
}

void BaseFactory::StartFlight(BaseFloorCash* cash) {
    if (!cash || ContainsRef(mFlyingCashes, cash)) return;
    // In listing order, as a walk over the whole list would fly them: piles landing in the same
    // frame go back to the pool in that order.
    auto at = mFlyingCashes.end();
    // Searches from the back for the last pile listed earlier. With flights 2, 5 and 9 and a new
    // pile 6, it steps over 9, stops at 5 and inserts between them: 2, 5, 6, 9. Empty references
    // are stepped over too.
    while (at != mFlyingCashes.begin()) {
        const BaseFloorCash* before = std::prev(at)->Get();
        if (before && before->ListingOrder() < cash->ListingOrder()) break;
        --at;
    }
    mFlyingCashes.insert(at, engine::Ref<BaseFloorCash>(cash));
}

void BaseFactory::TriggerCollectCashes() {
    // Fifty piles are still accepted; the fifty-first brings the offer. The list also holds piles
    // already in flight, so the tally logged below can be lower than the number compared here.
    if (static_cast<int>(mBaseFloorCashes.size()) <= MAX_CASH_COUNT) return;
    if (engine::Time::timeAsDouble() < mCollectOfferAfter) return;
    // Never over another window or an advert: the offer waits until the player is back at play.
    if (OpenWindowsBesidesPermanent() > 0) return;
    if (Orbwell::AdManager::Instance()->IsPlayingAD) return;
    const PileTally tally = TallyPiles();
    engine::LogInfo("Offer CollectCashes: {} piles worth {}", tally.count,
                    engine::NumberFormat::General(tally.coins));
    // If the offer could not be opened, the next attempt waits for the put-off time instead of
    // coming back at every half-second tick.
    if (!CollectAllOffer::Open(*this))
        mCollectOfferAfter = engine::Time::timeAsDouble() + CollectAllOffer::kPutOffSeconds;
}

BaseFactory::PileTally BaseFactory::TallyPiles() const {
    PileTally tally;
    for (const auto& p : mBaseFloorCashes)
        if (const BaseFloorCash* cash = p.Get(); cash && !cash->mIsRecyling) {
            ++tally.count;
            tally.coins += cash->mCashAmount;
        }
    return tally;
}

void BaseFactory::OnCollectCashes() {
    engine::LogInfo("OnCollectCashes");
    // A copy, so that a pile taken here may leave mBaseFloorCashes without disturbing the loop.
    const auto piles = mBaseFloorCashes;
    for (const auto& p : piles)
        if (BaseFloorCash* cash = p.Get()) cash->TakeCash();
}

// ---- earn texts --------------------------------------------------------------------------

void BaseFactory::ShowEarn(FloorInfo* floor, double gain) {
    // A gain on another factory's floor, or on a floor with no full view here, shows no text;
    // nothing is paid in this method, so no coins depend on it.
    if (!floor || !_mFacInfo || floor->RefFacID() != _mFacInfo->RefFactoryID()) return;
    auto it = mFloorViewDic.find(floor->FloorNum());
    if (it == mFloorViewDic.end() || !it->second) return;
    ShowEarn(it->second->transform()->position() + kEarnLift, gain);
}

void BaseFactory::ShowEarn(const engine::Vector3& position, double gain) {
    engine::GameObject* go = ObjectPool::Instance().Get(kParticleFolder, kEarnTemplate);
    if (!go) {
        engine::LogError("ShowEarn: no earn text template Prefab/{}/{}", kParticleFolder,
                         kEarnTemplate);
        return;
    }
    go->transform()->SetPosition(position);
    Vornex::Mgrs::CameraMgr::Instance()->LookCamera(go);
    auto* proxy = go->GetComponent<FxEarnProxy>();
    // Unlike the other templates, this one may lack its component: it is added on the spot, and
    // the object carries it from then on.
    if (!proxy) proxy = go->AddComponent<FxEarnProxy>();
    proxy->SetData(gain, this);
    // The text is listed so that ClearData can send it back if the view goes first; the check
    // keeps a reused text from being listed twice.
    if (!ContainsRef(earnProxyList, proxy)) earnProxyList.emplace_back(proxy);
}

void BaseFactory::HideEarn(FxEarnProxy* proxy) {
    EraseRef(earnProxyList, proxy);
}

// ---- ticks -------------------------------------------------------------------------------

void BaseFactory::LogicUpdate() {
    if (engine::GameObject* scene = mMainScene.Get())
        scene->SetActive(DisplaySwitches::Current().mIsShowMain);
    // Steering may be absent; the avatar then gets run speed 0, just as when the player lets go.
    Steering* steering = Steering::Current();
    if (Person* person = mPerson.Get()) {
        if (steering && steering->IsMoving())
            person->Move(steering->MoveSpeed());
        else
            person->PlayRun(0);
    }
    if (mCountDown) mCountDown->Tick();
    // The avatar is fetched again because the countdown's callback may have just created it; the
    // pointer used for steering above could still have been null.
    if (Person* person = mPerson.Get()) person->LogicUpdate();
    // A floor's update only refreshes its own look and labels; the map stays as it is.
    for (const auto& [num, view] : mFloorViewDic)
        if (BaseFloor* floor = view.Get()) floor->LogicUpdate();
    for (const auto& [num, view] : mStageViewDic)
        if (BaseFloor* stage = view.Get()) stage->LogicUpdate();
    // Backwards: a robot may take itself out of the list while it updates.
    for (size_t i = mRobots.size(); i > 0; --i) {
        // Needed when more than one robot leaves during an update. If the list shrinks from 3 to 1
        // while i is 3, then i = 2 would read past the end and is skipped, and i = 1 is still
        // updated.
        if (i > mRobots.size()) continue;
        if (Robot* robot = mRobots[i - 1].Get()) robot->LogicUpdate();
    }
    // Flights run before the magnet: FlyPiles advances the pile clock first, and a pile the magnet
    // takes afterwards makes its first flight step in the next frame.
    FlyPiles();
    CollectPilesLyingLong();
    if (BaseFactoryUI* ui = mBaseFactoryUI.Get()) ui->LogicUpdate();
}

void BaseFactory::FlyPiles() {
    // The clock has to advance before the early return below, because lying piles age even when
    // none is flying.
    mPileClock += engine::Time::deltaTime();
    // A lying pile has nothing to do in a frame; a landing pile leaves the list, hence the copy.
    std::erase_if(mFlyingCashes, [](const engine::Ref<BaseFloorCash>& p) { return !p; });
    if (mFlyingCashes.empty()) return;
    // Assigning into the member reuses its storage frame after frame; clearing it afterwards drops
    // the references but keeps the room.
    mFlyingNow.assign(mFlyingCashes.begin(), mFlyingCashes.end());
    for (const auto& p : mFlyingNow)
        if (BaseFloorCash* cash = p.Get()) cash->LogicUpdate();
    mFlyingNow.clear();
}

void BaseFactory::CollectPilesLyingLong() {
    if (!_mFacInfo) return;
    const float wait = UpgradeMgr::Instance().CashMagnetWait(_mFacInfo->RefFactoryID());
    // A wait of zero or less means the factory has no magnet, not that piles are taken at once.
    if (wait <= 0) return;
    // Taking a pile pays it and starts its flight to the counter, as a walk into it does. With
    // the magnet no pile lies longer than its wait, so the list stays short.
    std::vector<engine::Ref<BaseFloorCash>> due;
    for (const auto& p : mBaseFloorCashes)
        if (BaseFloorCash* cash = p.Get(); cash && !cash->mIsRecyling && cash->LyingTime() >= wait)
            due.emplace_back(cash);
    for (const auto& p : due)
        if (BaseFloorCash* cash = p.Get()) cash->TakeCash();
}

void BaseFactory::FixedLogicUpdate() {
    // A locked factory gets no avatar, no robots and no offer. The check also covers
    // SpawnRobotIfRoom, which uses _mFacInfo without testing it.
    if (!_mFacInfo || !_mFacInfo->IsUnlock()) return;
    CreatePersonView();
    SpawnRobotIfRoom();
    TriggerCollectCashes();
}

bool BaseFactory::RobotBornPosTaken() const {
    engine::Transform* born = mRobotBornPos.Get();
    // With no spawn anchor there is nothing to stand on, so the place counts as free.
    if (!born) return false;
    const engine::Vector3 at = born->position();
    // Two robots touch when their centres are two radii apart. Distances are compared squared and
    // on the ground plane, ignoring height: if the radius were 0.5, a robot 0.6 away in x and 0.7
    // in z gives 0.36 + 0.49 = 0.85, below 1, so the place is taken. At exactly two radii it is
    // free.
    const float clear = 2 * RobotCrowd::DEFAULT_RADIUS;
    for (const auto& r : mRobots) {
        Robot* robot = r.Get();
        if (!robot || !robot->gameObject()->activeInHierarchy()) continue;
        const engine::Vector3 p = robot->transform()->position();
        if ((p.x - at.x) * (p.x - at.x) + (p.z - at.z) * (p.z - at.z) < clear * clear) return true;
    }
    return false;
}

void BaseFactory::SpawnRobotIfRoom() {
    // One robot at most comes from a call, so a factory with a limit of 20 needs at least 20
    // ticks, about ten seconds, to fill up.
    if (static_cast<int>(mRobots.size()) >= _mFacInfo->GateMaxVistorNum()) return;
    if (static_cast<int>(mQueueRobots.size()) >= _mFacInfo->GateMaxQueueNum()) return;
    // A robot born where another still stands would start inside it: it waits for the next
    // tick instead.
    if (RobotBornPosTaken()) return;
    Robot* robot = TakeWalker<Robot>(kRobotTemplate, mRobotBornPos.Get(), "SpawnRobotIfRoom");
    if (!robot) return;
    robot->SetData(this);
    // Listing the robot is what counts it towards the limit and gives it updates; a failed take
    // returns above and leaves the count unchanged.
    mRobots.emplace_back(robot);
}

// ---- template ----------------------------------------------------------------------------

const engine::ComponentFields& BaseFactory::Fields() {
    using engine::ComponentFields;
    // The table is built once, on the first call, and shared by all factories. The sun box is a
    // plain struct with two colours, so it has a reader of its own instead of a place among the
    // listed fields.
    static const ComponentFields table{GS_FIELDS(BaseFactory, mFloors, mRobotBornPos,
                                                 mPersonBornPos, mGatePos, mLeavePos, mMainScene),
                                       {"mSunBox", &BaseFactory::ReadSunBox}};
    return table;
}

void BaseFactory::ReadSunBox(const nlohmann::json& fields, engine::PrefabContext& context) {
    // at() throws when the key is missing, so this reader may run only for a template that has the
    // field. An explicit null is accepted and means no sun box.
    const nlohmann::json& box = fields.at("mSunBox");
    if (box.is_null()) return;
    if (!box.is_object()) {
        context.ReportError("field mSunBox must be an object with zenith and horizon colours");
        return;
    }
    // From here ApplySunBox repaints the sky; a value that is not an object has returned above
    // with the flag still false.
    mSunBox.set = true;
    engine::prefab::ReadColor(box, "zenith", mSunBox.zenith, context);
    engine::prefab::ReadColor(box, "horizon", mSunBox.horizon, context);
}
