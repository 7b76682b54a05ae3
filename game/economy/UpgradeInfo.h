#pragma once
// One research entry: a permanent upgrade with a stored level, each level adding a fixed amount
// to one kind of profit. Common research is paid in coins, epic research in diamonds.
#include "framework/core/KeyCfgProp.h"
#include "game/data/RefUpgrade.h"

#include <memory>
#include <string>

class UpgradeInfo {
public:
    explicit UpgradeInfo(std::shared_ptr<RefUpgrade> ref);
    UpgradeInfo(const UpgradeInfo&) = delete;
    UpgradeInfo& operator=(const UpgradeInfo&) = delete;

    const RefUpgrade& Ref() const { return *refUpgrade; }
    int Level() const { return mLevel.Val(); }

    bool IsMax() const { return Level() >= refUpgrade->Max; }
    float GetLvProgress() const;
    /// The bonus at level `_lv`, or at the current level for 0.
    float GetProfit(int _lv) const;
    std::string GetProfitStr(int _lv) const;
    /// The price of the next level, in coins for common research and diamonds for epic.
    double GetCost() const;
    bool CanUpgrade() const;
    /// Pays (unless free) and adds a level. The caller has checked CanUpgrade and IsMax: paying
    /// without the balance would leave it negative.
    void Upgrade(bool isFree);
    /// Research of every factory, or of the current one.
    bool IsUnLock() const;
    /// 1 when the entry can only be had through an advert now, else 0.
    int CanFreeUpgradeCount() const;

    std::shared_ptr<RefUpgrade> refUpgrade;
    KeyIntCfgProp mLevel;
};
