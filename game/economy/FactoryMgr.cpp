/*
 * Builds the model of each factory from the tables and keeps the id of the current one, through
 * which most queries pass. Init has to run first: it groups the floors, creates the factories,
 * then reads and corrects the stored id. Until then CurFactoryID gives 0 and lookups give null.
 * Moving to another world means setting mKeyCurFacID, whose change handler sends FactoryChange.
 * Ids are treated as consecutive, so neighbours are found by adding or subtracting one.
 */
#include "game/economy/FactoryMgr.h"

#include "engine/core/Log.h"
#include "framework/core/SaveSchema.h"
#include "framework/core/Send.h"
#include "game/data/RefFactory.h"
#include "game/data/RefFloor.h"
#include "game/economy/StoredLimits.h"

#include <algorithm>
#include <vector>

// Stored floor levels are capped by kMaxFloorLevel, while this class publishes its own maximum. A
// change to just one of them stops the build here.
static_assert(kMaxFloorLevel == FactoryMgr::MAX_FLOOR_LEVEL);
static_assert(kMaxGateLevel == FactoryMgr::MAX_GATE_LEVEL &&
              kMaxGateLevel == FactoryMgr::MAX_GATE_CHECK_TIME_LEVEL);

void FactoryMgr::Init() {
    std::map<int, std::vector<std::shared_ptr<RefFloor>>> floorsByFactory;
    for (const auto& [id, floor] : RefFloor::cacheMap)
        floorsByFactory[floor->Factory].push_back(floor);

    mFactoryDic.clear();
    for (const auto& [id, factory] : RefFactory::cacheMap) {
        auto floors = floorsByFactory.find(id);
        if (floors == floorsByFactory.end())
            engine::LogError("FactoryMgr Init: factory {} has no floors in the floor table", id);
        // A factory without floors still gets a model, built from this empty list. A named object
        // lets both branches of the conditional refer to a vector without copying it.
        static const std::vector<std::shared_ptr<RefFloor>> kNone;
        mFactoryDic[id] = std::make_unique<FactoryInfo>(
            factory, floors == floorsByFactory.end() ? kNone : floors->second);
    }
    if (mFactoryDic.empty()) engine::LogError("FactoryMgr Init: the factory table is empty");
    // The map is sorted by id, so its ends are the bounds. An empty table gives 0 for both, and
    // the two clamping lines below then ask for id 0, which no lookup finds.
    MaxFactoryID = mFactoryDic.empty() ? 0 : mFactoryDic.rbegin()->first;
    MinFactoryID = mFactoryDic.empty() ? 0 : mFactoryDic.begin()->first;

    mKeyCurFacID = std::make_unique<KeyIntCfgProp>("FacMgr_CurFacID", 1);
    // Only a world of the table can be entered; an imported save naming another is refused.
    SaveSchema::DeclareRange(
        mKeyCurFacID->Key(), SaveKeyKind::Int,
        {static_cast<double>(MinFactoryID), static_cast<double>(MaxFactoryID)});
    EnterUnlockedWorldIfStoredIsNot();
    mKeyCurFacID->SetVal(std::min(mKeyCurFacID->Val(), MaxFactoryID));
    mKeyCurFacID->SetVal(std::max(mKeyCurFacID->Val(), MinFactoryID));
    // Subscribed after the stored id has been corrected, so those corrections do not send
    // FactoryChange through this handler.
    mKeyCurFacID->OnChange.AddPermanent(
        [](int32_t, int32_t) { Send::SendMsg(SendType::FactoryChange); });

    FactoryInfo* first = GetFactoryInfo(1);
    if (!first || !first->IsUnlock()) {
        engine::LogInfo("Init Fac OnSuccessUnlocked 1");
        // Calls the success method directly, so the first world opens without a test of its price.
        // The id must already be settled, because the opened floor asks whether its factory is the
        // current one.
        if (FactoryInfo* current = CurFactoryInfo()) current->OnSuccessUnlocked();
    }
}

// A locked world earns nothing and offers no way out, so a saved current world that is locked
// or not in the table (an edited save, a table that lost rows) gives way to the furthest world
// the player has opened. A fresh install has none open yet and keeps the stored id within the
// table's range, where the first world is then opened.
void FactoryMgr::EnterUnlockedWorldIfStoredIsNot() {
    const int stored = mKeyCurFacID->Val();
    const FactoryInfo* current = GetFactoryInfo(stored);
    if (current && current->IsUnlock()) return;
    int highestUnlocked = 0;
    // Ids come in ascending order, so the last match is the highest. The 0 left when nothing
    // matches means that no world is open.
    for (const auto& [id, factory] : mFactoryDic)
        if (factory->IsUnlock()) highestUnlocked = id;
    if (highestUnlocked == 0) return;
    engine::LogWarning(
        "FactoryMgr Init: the stored current world {} is {}; entering world {}, the highest "
        "unlocked one",
        stored, current ? "locked" : "not in the factory table", highestUnlocked);
    mKeyCurFacID->SetVal(highestUnlocked);
}

FactoryInfo* FactoryMgr::GetFactoryInfo(int id) {
    auto it = mFactoryDic.find(id);
    return it == mFactoryDic.end() ? nullptr : it->second.get();
}

FactoryInfo* FactoryMgr::CurFactoryInfo() {
    FactoryInfo* current = GetFactoryInfo(CurFactoryID());
    if (!current) engine::LogError("FactoryMgr: no factory {}", CurFactoryID());
    return current;
}

double FactoryMgr::IncomeBasePerSec() {
    FactoryInfo* current = CurFactoryInfo();
    return current ? current->IncomeBasePerSec() : 0;
}

double FactoryMgr::IncomePerSec() {
    FactoryInfo* current = CurFactoryInfo();
    return current ? current->IncomePerSec() : 0;
}

// Worlds out of view are updated too, so that a floor's unlock wait there ends on time.
void FactoryMgr::LogicUpdate() {
    for (auto& [id, factory] : mFactoryDic) factory->LogicUpdate();
}

// Returns 0 when there is nowhere to go, which IsShowPre relies on. With worlds 1 to 5, forward
// from 5 and back from 1 both give 0. Going forward also needs the current world to be unlocked;
// going back does not.
int FactoryMgr::GetNextFactoryID(bool isNext) {
    int current = CurFactoryID();
    if (isNext) {
        FactoryInfo* info = GetFactoryInfo(current);
        if (!info || !info->IsUnlock()) return 0;
        return current + 1 > MaxFactoryID ? 0 : current + 1;
    }
    return current - 1 < MinFactoryID ? 0 : current - 1;
}

bool FactoryMgr::IsShowNext() {
    // Looked up directly because CurFactoryInfo would log an error each time a missing factory is
    // asked about.
    FactoryInfo* current = GetFactoryInfo(CurFactoryID());
    FactoryInfo* next = NextFactoryInfo();
    return CurFactoryID() != MaxFactoryID && current && current->IsUnlock() && next &&
           next->IsUnlock();
}

// Differs from IsShowNext just in the lock of the next world, so the two are never true together.
bool FactoryMgr::IsShowUnlock() {
    FactoryInfo* current = GetFactoryInfo(CurFactoryID());
    FactoryInfo* next = NextFactoryInfo();
    return CurFactoryID() != MaxFactoryID && current && current->IsUnlock() && next &&
           !next->IsUnlock();
}

bool FactoryMgr::IsShowPre() {
    return GetNextFactoryID(false) > 0;
}

void FactoryMgr::NextFactor(bool isNext) {
    mKeyCurFacID->SetVal(CurFactoryID() + (isNext ? 1 : -1));
}

bool FactoryMgr::EnterNextWorld() {
    FactoryInfo* next = NextFactoryInfo();
    // The unlock comes before the id changes, since NextFactoryInfo counts from the current world.
    // The new world is not yet current while its lowest floor opens, so that floor sends no
    // FloorUnlock message; the view learns of it from FactoryChange.
    if (!next || !next->TryUnlock()) return false;
    mKeyCurFacID->SetVal(CurFactoryID() + 1);
    // Sent once more: listeners treat the second as a refresh of the factory just entered.
    Send::SendMsg(SendType::FactoryChange);
    return true;
}

FactoryInfo* FactoryMgr::NextFactoryInfo() {
    return GetFactoryInfo(CurFactoryID() + 1);
}

FactoryInfo* FactoryMgr::LastFactoryInfo() {
    return GetFactoryInfo(CurFactoryID() - 1);
}

int FactoryMgr::UnlockedFacCount() const {
    return static_cast<int>(
        std::count_if(mFactoryDic.begin(), mFactoryDic.end(),
                      [](const auto& entry) { return entry.second->IsUnlock(); }));
}

int FactoryMgr::UnlockedFloorCount() const {
    int count = 0;
    for (const auto& [id, factory] : mFactoryDic)
        if (factory->IsUnlock()) count += factory->UnlockedFloorNum();
    return count;
}

void FactoryMgr::UnlockAll() {
    // Acts on the current world alone; the others keep their progress.
    if (FactoryInfo* current = CurFactoryInfo()) current->UnlockAll();
}
