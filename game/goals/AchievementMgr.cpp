#include "game/goals/AchievementMgr.h"

#include "engine/core/Log.h"

#include <algorithm>

AchievementMgr::AchievementMgr() {
    AchievementProfit::Instance().SetSource([this](int facID) { return GetProfit(facID); });
}

AchievementMgr::~AchievementMgr() {
    Clear();
    if (AchievementProfit::HasInstance()) AchievementProfit::Instance().SetSource(nullptr);
}

void AchievementMgr::Init(engine::Event<>& onSaveGame) {
    InitDic();
    Clear();
    mSaveListener = onSaveGame.Add([this] { OnSaveGame(); });
}

void AchievementMgr::InitDic() {
    infoDic.clear();
    for (const auto& [index, row] : RefAchievement::cacheMap) {
        engine::LogInfo("AchievementMgr FactoryID {} {}", row->FactoryID, row->Index);
        infoDic[row->FactoryID].push_back(std::make_shared<AchievementData>(row));
    }
}

void AchievementMgr::Clear() {
    mSaveListener.Reset();
}

void AchievementMgr::AddAchievement(int FactoryID, int floorNum, int value) {
    auto found = infoDic.find(FactoryID);
    if (found == infoDic.end()) return;
    for (auto& data : found->second) data->AddValue(floorNum, value);
}

float AchievementMgr::GetProfit(int facID) {
    float profit = 0;
    auto found = infoDic.find(facID);
    if (found == infoDic.end()) return profit;
    for (auto& data : found->second)
        if (data->State() == AchievementState::Complete) profit += data->Ref().Profit;
    return profit;
}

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
