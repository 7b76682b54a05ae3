/*
 * Carries missions from economy events to the paid reward. Handlers that own a lifetime counter
 * update it first, then reach the first slot of the matching type through RefreshFirst, which
 * rereads a total, or IncFirst, which adds a step. CompleteMission pays, empties the slot and
 * refills it through FillMissionInfo, which avoids types already held because a second slot of the
 * same type would get no progress. Init needs the tables, the factories and the data manager in
 * place.
 */
#include "game/goals/MissionMgr.h"

#include "engine/core/Contract.h"
#include "engine/core/Log.h"
#include "engine/core/NumberFormat.h"
#include "engine/core/Random.h"
#include "framework/core/Send.h"
#include "framework/data/SoundMgr.h"
#include "framework/data/SoundNames.h"
#include "game/economy/DataMgr.h"
#include "game/economy/EconomyEvents.h"
#include "game/economy/FactoryMgr.h"
#include "game/economy/StoredLimits.h"
#include "game/economy/Wallet.h"

#include <algorithm>

MissionMgr::~MissionMgr() {
    Clear();
}

namespace {

int PrestigeLevelsHeld() {
    int levels = 0;
    if (FactoryMgr::HasInstance())
        for (const auto& [id, factory] : FactoryMgr::Instance().mFactoryDic)
            for (const auto& [num, floor] : factory->mFloorDic) levels += floor->PrestigeLv();
    return levels;
}

}  // namespace

void MissionMgr::Init() {
    // Drops the listeners of an earlier Init, which would otherwise count every event twice.
    Clear();
    // IsInited is true from this assignment on, so the other counters must be created before
    // anything can raise an event that uses them.
    mKeyUpgradeTimes =
        std::make_unique<KeyIntCfgProp>("Mission_Global_UpgradeTimes", 0, 0, kMaxStoredCount);
    mKeyTotalEarn = std::make_unique<KeyDoubleCfgProp>("Mission_Global_TotalEarn", 0.0);
    mKeyTotalSpend = std::make_unique<KeyDoubleCfgProp>("Mission_Global_TotalSpend", 0.0);
    mKeyPrestigeTimes =
        std::make_unique<KeyIntCfgProp>("Mission_Global_PrestigeTimes", 0, 0, kMaxStoredCount);
    // A save that bought prestige levels before this counter existed counts at least the
    // levels its floors still hold.
    if (int held = PrestigeLevelsHeld(); held > mKeyPrestigeTimes->Val())
        mKeyPrestigeTimes->SetVal(held);

    mMissionDataList.clear();
    for (const auto& [id, row] : RefMission::cacheMap)
        mMissionDataList.push_back(std::make_unique<MissionData>(row));

    // Every stored slot is loaded before an empty one is filled: a slot filled while later ones
    // were still unread could take a type they hold, and only the first slot of a type counts.
    mCurMissionList.clear();
    for (int index = 0; index < MaxSelectMission; ++index)
        mCurMissionList.push_back(std::make_unique<MissionInfo>(index));
    for (auto& info : mCurMissionList)
        if (info->MissionType() == MissionType::Null) FillMissionInfo(*info);
    RefreshMissionTip();

    // Subscribed only once counters and slots exist, since the handlers write to both.
    EconomyEvents& economy = EconomyEvents::Instance();
    mEconomyListeners += economy.AttrUpgraded.Add([this](int times) { OnUpgradeAttr(times); });
    mEconomyListeners += economy.FactoryUnlocked.Add([this](FactoryInfo&) { OnUnlockFac(); });
    mEconomyListeners += economy.FloorUnlocked.Add([this](FloorInfo&) { OnUnlockFloor(); });
    mEconomyListeners += economy.FloorPrestiged.Add([this](FloorInfo&) { OnPrestigeFloor(); });
    mEconomyListeners += economy.FactoryUpgraded.Add([this](FactoryInfo&) { OnRebuildFactory(); });

    // The session starts the data manager first: without it the order is broken.
    DataMgr* data = DataMgr::Instance();
    // The check comes after the economy subscriptions: where execution goes on without a data
    // manager, unlocks, upgrades, prestiges and rebuilds still move their missions.
    if (!GS_CONTRACT(
            data && data->IsInited(),
            "MissionMgr Init: no initialised DataMgr; coins and play time are not counted"))
        return;
    mCoinListener = data->KeyCoinProp->OnChange.Add(
        [this](double newVal, double oldVal) { OnCoinChange(newVal, oldVal); });
    mPlayTimeListener = data->KeyPlaySeconds->OnChange.Add(
        [this](double newVal, double oldVal) { OnPlayTimeChange(newVal, oldVal); });
}

void MissionMgr::Clear() {
    // The data manager may have gone first (its scene closed); the handles then do nothing.
    mCoinListener.Reset();
    mPlayTimeListener.Reset();
    mEconomyListeners.Clear();
}

// With no slot of this type nothing is lost: the total is kept elsewhere, and a table mission
// taken later starts from it.
void MissionMgr::RefreshFirst(MissionType type) {
    if (MissionInfo* info = MissionInfoByType(type)) info->UpdateDataByGlobal();
}

// A step is dropped when no slot holds the type, so an Earn mission counts only the coins gained
// while it is held.
void MissionMgr::IncFirst(MissionType type, double val) {
    if (MissionInfo* info = MissionInfoByType(type)) info->IncData(val);
}

// Before Init (the economy starts first and opens the first factory) nothing listens and there
// is nothing to count into: the slots read the unlock counts from the factories when loaded.
void MissionMgr::OnUpgradeAttr(int val) {
    if (!IsInited()) return;
    mKeyUpgradeTimes->SetVal(mKeyUpgradeTimes->Val() + val);
    RefreshFirst(MissionType::UpgradeTimes);
}

// Needs no IsInited check: it has no counter of its own, and before the slots are loaded the
// lookup finds none.
void MissionMgr::OnUnlockFac() {
    RefreshFirst(MissionType::UnlockFacCount);
}

void MissionMgr::OnUnlockFloor() {
    RefreshFirst(MissionType::UnlockFloorCount);
}

void MissionMgr::OnPrestigeFloor() {
    if (!IsInited()) return;
    mKeyPrestigeTimes->SetVal(mKeyPrestigeTimes->Val() + 1);
    RefreshFirst(MissionType::PrestigeTimes);
}

void MissionMgr::OnRebuildFactory() {
    RefreshFirst(MissionType::RebuildTimes);
}

// Factories at levels 2, 1 and 0 give 3.
int MissionMgr::RebuildTimes() {
    int levels = 0;
    if (FactoryMgr::HasInstance())
        for (const auto& [id, factory] : FactoryMgr::Instance().mFactoryDic)
            levels += factory->Level();
    return levels;
}

void MissionMgr::OnSummonHero() {
    RefreshFirst(MissionType::SummonHeroTimes);
}

void MissionMgr::OnMergeHero() {
    RefreshFirst(MissionType::MergeHeroTimes);
}

void MissionMgr::OnCoinChange(double newVal, double oldVal) {
    if (!IsInited()) return;
    // A fall from 500 to 380 gives -120, and subtracting it below raises the total spent by 120.
    // An equal balance also takes the lower branch and adds 0.
    double delta = newVal - oldVal;
    if (delta > 0) {
        // The total is raised before RefreshFirst reads it back through TotalEarn; in the other
        // order the slot would lag one change behind.
        mKeyTotalEarn->SetVal(mKeyTotalEarn->Val() + delta);
        RefreshFirst(MissionType::TotalEarn);
        IncFirst(MissionType::Earn, delta);
    } else {
        // Every decrease counts as spending, whatever took the coins.
        mKeyTotalSpend->SetVal(mKeyTotalSpend->Val() - delta);
        RefreshFirst(MissionType::TotalSpend);
        IncFirst(MissionType::Spend, -delta);
    }
}

void MissionMgr::OnPlayTimeChange(double newVal, double oldVal) {
    double seconds = newVal - oldVal;
    // Ten seconds give a sixth of a minute, so a 3 minute goal takes 18 such steps.
    double minutes = seconds / 60;
    engine::LogInfo("OnPlayTimeChange {} minutes {}", engine::NumberFormat::General(seconds, 15),
                    engine::NumberFormat::General(minutes, 15));
    IncFirst(MissionType::PlayTime, minutes);
}

void MissionMgr::CompleteMission(int index) {
    if (index < 0 || index >= static_cast<int>(mCurMissionList.size())) {
        engine::LogError("MissionMgr CompleteMission: no slot {}", index);
        return;
    }
    MissionInfo& info = *mCurMissionList[index];
    // A stale or repeated request ends here without paying, since a slot that was emptied has no
    // target.
    if (!info.CanComplete()) return;
    // The id and the reward must be read before Reset clears them. Marking the row Complete keeps
    // later fills from offering it again.
    if (MissionData* data = GetMissionData(info.mMissionID.Val())) data->Complete();
    Wallet::AddDiamond(info.mReward.Val());
    SoundMgr::Play(SoundNames::Collect);
    Send::SendMsg(SendType::MissionComplete, {index});
    // Emptying the slot before the refill frees its type, so the next mission may be of the same
    // kind. MissionComplete is sent while the slot still holds the finished mission.
    info.Reset();
    // Covers every empty slot, not just this one: a slot that found no candidate earlier may find
    // one now.
    for (auto& slot : mCurMissionList)
        if (slot->MissionType() == MissionType::Null) FillMissionInfo(*slot);
    RefreshMissionTip();
}

// The first match in slot order wins. The pointer belongs to the slot list and ends when Init
// rebuilds it.
MissionInfo* MissionMgr::MissionInfoByType(MissionType type) {
    for (auto& info : mCurMissionList)
        if (info->MissionType() == type) return info.get();
    return nullptr;
}

MissionData* MissionMgr::GetMissionData(int missionID) {
    for (auto& data : mMissionDataList)
        if (data->Ref().MissionId == missionID) return data.get();
    return nullptr;
}

// An empty slot contributes Null, which blocks no real type in FillMissionInfo.
std::vector<MissionType> MissionMgr::mCurMissionTypes() const {
    std::vector<MissionType> types;
    for (const auto& info : mCurMissionList) types.push_back(info->MissionType());
    return types;
}

const std::vector<MissionType>& MissionMgr::RandomTypeList() {
    static const std::vector<MissionType> list = {MissionType::PlayTime, MissionType::Earn,
                                                  MissionType::Spend};
    return list;
}

void MissionMgr::FillMissionInfo(MissionInfo& info) {
    std::vector<MissionType> taken = mCurMissionTypes();
    auto isTaken = [&taken](MissionType type) {
        return std::find(taken.begin(), taken.end(), type) != taken.end();
    };
    // Table missions go before generated ones. A row whose type is held by another slot is passed
    // over but stays Idle, so a later fill can still take it.
    for (auto& data : mMissionDataList) {
        if (data->MissionState() != MissionState::Idle || isTaken(data->Ref().MissionType))
            continue;
        // A row in Doing is skipped by the Idle test above, which keeps two slots from taking the
        // same mission.
        data->SetMissionState(MissionState::Doing);
        info.SetData(*data);
        return;
    }

    double income = FactoryMgr::Instance().IncomeBasePerSec();
    // A copy, because the filters below erase from it and the shared list must stay whole.
    std::vector<MissionType> candidates = RandomTypeList();
    // Without income an Earn or Spend target would be 0, which CanComplete never accepts, so the
    // slot would be stuck.
    if (income == 0)
        std::erase_if(candidates, [](MissionType type) {
            return type == MissionType::Earn || type == MissionType::Spend;
        });
    std::erase_if(candidates, isTaken);
    // With income, the two other slots can hold at most two of the three generated types, so one
    // is left. Without income only PlayTime remains; if another slot has it, this one stays empty
    // until the next CompleteMission or Init.
    if (candidates.empty()) {
        engine::LogWarning("not find mission");
        return;
    }
    // The size serves as an exclusive upper bound, which keeps the index inside the list.
    MissionType type = candidates[engine::Random::Range(0, static_cast<int>(candidates.size()))];
    double target = 0;
    const char* desc = "";
    switch (type) {
        case MissionType::Spend:
            // The goal is a number of minutes of base income: 2 coins per second and a draw of 30
            // give 2 * 60 * 30 = 3600. It is fixed now and does not follow later income.
            target = income * 60 * engine::Random::Range(20, 51);
            desc = "Spend {0} cash";
            break;
        case MissionType::Earn:
            target = income * 60 * engine::Random::Range(20, 51);
            desc = "Earn {0} cash";
            break;
        default:
            // In minutes, the unit OnPlayTimeChange adds.
            target = engine::Random::Range(3, 6);
            desc = "Play for {0}m";
            break;
    }
    int reward = engine::Random::Range(6, 11);
    // The text is stored with its {0} placeholder still in it; the number is kept separately as
    // the target.
    info.SetData(type, target, reward, desc);
}

void MissionMgr::RefreshMissionTip() {
    int count =
        static_cast<int>(std::count_if(mCurMissionList.begin(), mCurMissionList.end(),
                                       [](const auto& info) { return info->CanComplete(); }));
    // Progress steps call this often, so the message goes out only when the number changes, such
    // as from 0 to 1. CompleteCount is set before sending, so a receiver reads the new number.
    if (count == CompleteCount) return;
    CompleteCount = count;
    Send::SendMsg(SendType::MissionTip);
}
