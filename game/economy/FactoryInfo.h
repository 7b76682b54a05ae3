#pragma once
// One factory (a world): its stored progress (unlocked, factory level, income and layout levels,
// parked coins, the two gate attributes) and its floors, and the income that follows from them.
#include "framework/core/KeyCfgProp.h"
#include "game/data/RefFactory.h"
#include "game/data/RefFloor.h"
#include "game/data/RefLayout.h"
#include "game/economy/CheckResult.h"
#include "game/economy/FloorInfo.h"
#include "game/economy/GateAttrs.h"

#include <map>
#include <memory>
#include <vector>

class FactoryInfo {
public:
    FactoryInfo(std::shared_ptr<RefFactory> refFactory,
                const std::vector<std::shared_ptr<RefFloor>>& refFloors);
    FactoryInfo(const FactoryInfo&) = delete;
    FactoryInfo& operator=(const FactoryInfo&) = delete;

    int RefFactoryID() const { return mRefFactory->Index; }
    bool IsUnlock() const { return mKeyUnlocked.Val(); }
    double UnlockCost() const { return mRefFactory->UnlockCost; }
    int Level() const { return mKeyLV.Val(); }
    bool IsMaxLevel() const { return Level() > 9; }
    /// Multiplies every floor's unit price and costs: 10^(30 × level).
    double LevelMul() const;
    /// The rebuild's price: the table's RebuildSeconds of FullFloorsIncomePerSec.
    double UpgradeCost() const;
    /// The floors' base income with every floor at level 10, without prestige, research,
    /// achievements or buffs, at the factory's level: what a full factory earns whatever the
    /// player bought on top, so the rebuild's price does not grow with every bonus.
    double FullFloorsIncomePerSec() const;
    /// Every floor is at level 10: the factory can be rebuilt once its price is held.
    bool AllFloorsAtMaxLevel() const;
    double IncomeMul() const { return (mKeyIncomeLV.Val() - 1) * 0.1 + 1; }
    double IncomeUpCost() const;
    bool IsMaxLayoutLevel() const { return mKeyLayoutLevel.Val() > 7; }
    bool IsCompleted() const { return IsMaxLayoutLevel(); }
    double UpLayoutCost() const { return mRefLayout ? mRefLayout->UnlockCost : 0; }
    int UnlockedFloorNum() const;
    double GateUnitPrice() const;
    float GateCheckTime() const;
    int GateMaxQueueNum() const { return 10; }
    int GateMaxVistorNum() const { return 8 * mAttrGateMainLV->Level(); }
    /// The reference income of every reward: floors at their base speed plus the gate.
    double IncomeBasePerSec();
    /// The income shown in the top bar: floors at their current speed plus the gate.
    double IncomePerSec();

    CheckResult CanIncomeUp() const;
    /// The layout test without the price, as the advert path uses it.
    CheckResult CanADUpBoss() const;
    CheckResult CanUpLayout() const;
    CheckResult CanUnlock() const;

    void ResetLayout();
    void UpIncome();
    void OnSuccessUpIncome();
    void UpLayout();
    void OnSuccessUpLayout();
    /// Holding the price is enough: it is not deducted.
    bool TryUnlock();
    void OnSuccessUnlocked();
    /// Why a rebuild cannot happen now: Fail_MAX at the last level (or where the rebuilt
    /// floors would cost more than a balance can hold), Fail_InvalidCondition while a floor is
    /// below level 10 or the table gives no price, Fail_CoinNotEnough short of the price.
    CheckResult CheckUpgradeFactory() const;
    bool CanUpgradeFactory() const { return CheckUpgradeFactory().mSuccess; }
    bool TryUpgradeFactory();
    void UpgradeSuccess();
    /// A robot passed the gate: its fee goes to the balance and is returned for display.
    double TriggerGateCoin();
    FloorInfo* NextFloorInfo(const FloorInfo& floor);
    bool IsCurrntChooseFactory() const;
    void LogicUpdate();
    void PostLogicUpdate() {}
    void AddCoin(double gain) { mKeyCoin.SetVal(mKeyCoin.Val() + gain); }
    void CollectCoin();
    void AddOfflineCoins(float secs);
    void UnlockAll();

    /// The floor with the given number, or null.
    FloorInfo* FloorByNum(int floorNum);
    /// The floor with the lowest number, or null.
    FloorInfo* LowestFloor();

    KeyBoolCfgProp mKeyUnlocked;
    KeyIntCfgProp mKeyLV;
    KeyDoubleCfgProp mKeyCoin;
    KeyIntCfgProp mKeyIncomeLV;
    KeyIntCfgProp mKeyLayoutLevel;
    std::shared_ptr<RefFactory> mRefFactory;
    std::map<int, std::unique_ptr<FloorInfo>> mFloorDic;
    std::shared_ptr<RefLayout> mRefLayout;
    /// Game time of the last layout upgrade.
    float mUpLayouTime = 0;
    std::unique_ptr<AttrGateMainLV> mAttrGateMainLV;
    std::unique_ptr<AttrGateCheckTimeLV> mAttrGateCheckTimeLV;

private:
    /// Unlocks the lowest floor, as opening and levelling a factory do.
    void UnlockLowestFloor();
    bool RebuildStaysPayable() const;
};
