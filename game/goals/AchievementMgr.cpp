/*
 * Routes production, prestige and rebuild events to the achievements of the factory they name, and
 * sums the profit of the claimed ones for the floor prices. Init groups the table rows, catches up
 * with the factory levels and only then subscribes. Production counts stay in memory until the
 * save event runs SaveData, while prestige and rebuild counts are stored as they change. A factory
 * without rows gives an empty or zero result.
 */
#include "game/goals/AchievementMgr.h"

#include "engine/core/Log.h"
#include "game/economy/EconomyEvents.h"
#include "game/economy/FactoryInfo.h"
#include "game/economy/FactoryMgr.h"
#include "game/economy/FloorInfo.h"

#include <algorithm>

AchievementMgr::AchievementMgr() {
    AchievementProfit::Instance().SetSource([this](int facID) { return GetProfit(facID); });
}

AchievementMgr::~AchievementMgr() {
    Clear();
    // The source set in the constructor captures this object, so it is withdrawn before the object
    // goes, unless AchievementProfit has gone first.
    if (AchievementProfit::HasInstance()) AchievementProfit::Instance().SetSource(nullptr);
}

void AchievementMgr::Init(engine::Event<>& onSaveGame) {
    InitDic();
    // Without this a repeated Init would add a second set of economy listeners, and each prestige
    // would count twice.
    Clear();
    mSaveListener = onSaveGame.Add([this] { OnSaveGame(); });
    // A save whose factories were rebuilt before these rows existed counts its levels.
    if (FactoryMgr::HasInstance())
        for (const auto& [id, factory] : FactoryMgr::Instance().mFactoryDic)
            OnFactoryUpgraded(*factory);
    EconomyEvents& economy = EconomyEvents::Instance();
    mEconomyListeners +=
        economy.FloorPrestiged.Add([this](FloorInfo& floor) { OnFloorPrestiged(floor); });
    mEconomyListeners +=
        economy.FactoryUpgraded.Add([this](FactoryInfo& factory) { OnFactoryUpgraded(factory); });
}

void AchievementMgr::InitDic() {
    // Starting from an empty map keeps a repeated call from listing each row twice. The new
    // entries begin with their stored count and state.
    infoDic.clear();
    for (const auto& [index, row] : RefAchievement::cacheMap) {
        engine::LogInfo("AchievementMgr FactoryID {} {}", row->FactoryID, row->Index);
        infoDic[row->FactoryID].push_back(std::make_shared<AchievementData>(row));
    }
}

void AchievementMgr::Clear() {
    mSaveListener.Reset();
    mEconomyListeners.Clear();
}

// The pointers stay owned by infoDic and hold until InitDic rebuilds it.
std::vector<AchievementData*> AchievementMgr::OfType(int facID, AchievementType type) {
    std::vector<AchievementData*> out;
    auto found = infoDic.find(facID);
    if (found == infoDic.end()) return out;
    for (auto& data : found->second)
        if (data->Type() == type) out.push_back(data.get());
    return out;
}

void AchievementMgr::AddAchievement(int FactoryID, int floorNum, int value) {
    auto found = infoDic.find(FactoryID);
    if (found == infoDic.end()) return;
    for (auto& data : found->second)
        if (data->Type() == AchievementType::Product) data->AddValue(floorNum, value);
}

void AchievementMgr::OnFloorPrestiged(const FloorInfo& floor) {
    for (AchievementData* data : OfType(floor.RefFacID(), AchievementType::Prestige)) {
        // AddValue does not report whether it counted. An equal count afterwards means the floor
        // did not match or the goal was already met, and nothing needs storing.
        const int before = data->CurValue();
        data->AddValue(floor.FloorNum(), 1);
        // A prestige is rare and long saved for: it is not left to the next save.
        if (data->CurValue() != before) data->SaveData();
    }
}

// Reporting the same level again changes nothing, which lets Init and the event share this path: a
// count of 2 rises to 3 at level 3, and a second report of 3 is ignored.
void AchievementMgr::OnFactoryUpgraded(const FactoryInfo& factory) {
    for (AchievementData* data : OfType(factory.RefFactoryID(), AchievementType::Rebuild))
        data->RaiseValue(factory.Level());
}

// Bonuses add up rather than multiply: claimed rows of 0.5 and 0.25 give 0.75.
float AchievementMgr::GetProfit(int facID) {
    float profit = 0;
    auto found = infoDic.find(facID);
    if (found == infoDic.end()) return profit;
    for (auto& data : found->second)
        if (data->State() == AchievementState::Complete) profit += data->Ref().Profit;
    return profit;
}

// The list is a copy but its entries are shared, so a change made through one reaches the
// achievement kept here.
AchievementMgr::DataList AchievementMgr::GetDataList(int facID) {
    engine::LogInfo("GetDataList facID {} infoDic {}", facID, infoDic.size());
    auto found = infoDic.find(facID);
    if (found == infoDic.end()) return {};
    engine::LogInfo("GetDataList facID {} dataList {}", facID, found->second.size());
    return found->second;
}

int AchievementMgr::GetCanCompleteCount(int facID) {
    auto found = infoDic.find(facID);
    if (found == infoDic.end()) return 0;
    return static_cast<int>(std::count_if(found->second.begin(), found->second.end(),
                                          [](const auto& data) { return data->CanComplete(); }));
}

void AchievementMgr::SaveData() {
    for (auto& [facID, list] : infoDic)
        for (auto& data : list) data->SaveData();
}
