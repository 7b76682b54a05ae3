/*
 * Groups the research entries by payment type and answers totals, lists and counts by walking
 * them. Nothing is cached, so each query reflects the levels and balances of that moment.
 */
#include "game/economy/UpgradeMgr.h"

#include "engine/core/Log.h"

// Rebuilding destroys the old entries, so pointers from GetTypeList must not be kept across it.
void UpgradeMgr::InitDic() {
    upgradeDic.clear();
    for (const auto& [index, ref] : RefUpgrade::cacheMap)
        upgradeDic[ref->UpgradeType].push_back(std::make_unique<UpgradeInfo>(ref));
}

float UpgradeMgr::GetProfit(ProfitType type, int facID) const {
    float total = 0;
    for (const auto& [upgradeType, list] : upgradeDic)
        for (const auto& info : list) {
            const RefUpgrade& ref = info->Ref();
            // Bonuses add up: 0.1 for factory 0 and 0.2 for factory 2 give factory 2 a total of
            // 0.3 and factory 1 only 0.1.
            if (ref.ProfitType == type && (ref.FactoryID == facID || ref.FactoryID == 0))
                total += info->GetProfit(0);
        }
    return total;
}

std::vector<UpgradeInfo*> UpgradeMgr::GetTypeList(UpgradeType type, int curFacID) const {
    engine::LogInfo("GetTypeList {}", curFacID);
    std::vector<UpgradeInfo*> result;
    auto found = upgradeDic.find(type);
    if (found == upgradeDic.end()) return result;
    for (const auto& info : found->second)
        if (type != UpgradeType::Common || info->Ref().FactoryID == curFacID)
            result.push_back(info.get());
    return result;
}

int UpgradeMgr::GetCanUpgradeCount(int facID) const {
    int count = 0;
    for (const auto& [upgradeType, list] : upgradeDic)
        for (const auto& info : list) {
            int factory = info->Ref().FactoryID;
            // Each entry is checked against the whole balance, so with 100 coins two entries
            // costing 60 both count.
            if ((factory == facID || factory == 0) && info->CanUpgrade()) ++count;
        }
    return count;
}
