#pragma once
// The research catalogue. The rest of the game never reads research levels: it asks GetProfit
// for the total of one profit type and applies it in its own formula, and observes mSubject to
// recompute when a level is bought.
#include "framework/core/Singleton.h"
#include "framework/core/Subject.h"
#include "game/economy/UpgradeInfo.h"

#include <map>
#include <memory>
#include <vector>

class UpgradeMgr : public Singleton<UpgradeMgr> {
public:
    void Init() { InitDic(); }
    /// One entry per research row, in table order, grouped by how it is paid. Calling it again
    /// rebuilds the catalogue from the table (levels come from the store).
    void InitDic();
    void InitMsg() {}
    void Clear() {}
    void ClearMsg() {}

    /// The summed bonus of `type` over the entries of factory `facID` and of every factory.
    float GetProfit(ProfitType type, int facID) const;

    /// The cash magnet (`AutoCollectTime` research): a pile that has lain this many seconds at
    /// the first point of research collects itself, sooner with every further point.
    static constexpr float CASH_MAGNET_SECONDS = 60;
    /// Seconds a pile lies before the magnet takes it, for a research total; 0: no magnet.
    static float CashMagnetWait(float research) {
        return research > 0 ? CASH_MAGNET_SECONDS / research : 0;
    }
    /// The same for the research of factory `facID`.
    float CashMagnetWait(int facID) const {
        return CashMagnetWait(GetProfit(ProfitType::AutoCollectTime, facID));
    }
    /// Common: the entries of exactly `curFacID`; Epic: every epic entry.
    std::vector<UpgradeInfo*> GetTypeList(UpgradeType type, int curFacID) const;
    /// Entries of factory `facID` or of every factory that the balance can buy now.
    int GetCanUpgradeCount(int facID) const;

    std::map<UpgradeType, std::vector<std::unique_ptr<UpgradeInfo>>> upgradeDic;
    /// Told after every level bought.
    Subject mSubject;
};
