#pragma once
// One floor of a factory: its stored progress (level, prestige, coins paid towards the next step,
// an unlock timer) and what follows from it: unit price, capacity, speed and costs. Bought in
// instalments on its pad: first the unlock, then each level up to 10.
#include "engine/core/EnumNames.h"
#include "framework/core/KeyCfgProp.h"
#include "framework/core/StateVal.h"
#include "game/data/RefFloor.h"
#include "game/economy/CheckResult.h"
#include "game/economy/Instalment.h"

#include <cstdint>
#include <memory>
#include <string>

class FactoryInfo;

enum class FloorState : int32_t { Lock = 0, Unlock = 1, WaitCutDown = 2 };

template <>
struct engine::EnumTraits<FloorState> {
    static constexpr EnumMember<FloorState> Members[] = {{"Lock", FloorState::Lock},
                                                         {"Unlock", FloorState::Unlock},
                                                         {"WaitCutDown", FloorState::WaitCutDown}};
};

/// How a floor's unlock wait is ended early; any type but Diamond ends it at no cost (an
/// advert, for instance).
enum class UnLockType : int32_t { Diamond = 4 };

class FloorInfo {
public:
    static constexpr int STEP_MUL = 5;
    static constexpr int LAST_STEP_Level = 15;

    FloorInfo(FactoryInfo& factory, std::shared_ptr<RefFloor> refFloor);
    // The unit price's registrations with the managers end with it (they outlive a rebuilt
    // factory).
    ~FloorInfo() = default;
    FloorInfo(const FloorInfo&) = delete;
    FloorInfo& operator=(const FloorInfo&) = delete;

    int RefFloorID() const { return mRefFloor->FloorID; }
    int RefFacID() const { return mRefFloor->Factory; }
    int FloorNum() const { return mRefFloor->FloorNum; }
    const std::string& Prefab() const { return mRefFloor->Prefab; }
    float RefUnlockTime() const { return mRefFloor->UnlockTime; }
    const RefFloor& Ref() const { return *mRefFloor; }
    FactoryInfo& Factory() const { return mFactory; }

    FloorState State() const { return mState; }
    void SetState(FloorState state) { mState = state; }

    int Level() const { return mKeyLV.Val(); }
    bool IsUnlock() const { return mState == FloorState::Unlock; }
    bool IsMaxLevel() const { return Level() > 9; }
    int PrestigeLv() const { return mKeyPrestigeLV.Val(); }
    bool IsPrestigeMax() const { return PrestigeLv() >= FloorNum(); }

    /// The cached price of one visit; recomputed when one of its inputs changes.
    double UnitPrice() { return mStateUnitPrice.Val(); }
    int VistorCapacity() const { return Level() + 5; }
    float SpeedMulti() const;
    float BaseInterval() const;
    float Interval() const { return BaseInterval() / SpeedMulti(); }
    double IncomeBasePerSec() { return UnitPrice() / BaseInterval(); }
    double IncomePerSec() { return UnitPrice() / Interval(); }
    double UnlockCost() const;
    double UpgradeCost() const;
    double SpentCoin() const { return mKeySpendCoin.Val(); }

    CheckResult CanUnlock() const;
    CheckResult CanUpgrade() const;

    /// The floor's table price of a prestige, in unlocks of the floor (0: none offered).
    float PrestigeCostMul() const { return mRefFloor->PrestigeCost; }
    /// What the next prestige costs: PrestigeCostMul unlocks at the current prestige, so it
    /// doubles with every prestige level as the floor's other prices do.
    double PrestigeCost() const { return PrestigeCostMul() * UnlockCost(); }
    /// An open floor at level 10 below its prestige maximum sells a prestige on its pad.
    bool OffersPrestige() const;
    CheckResult CanPrestigeUpgrade() const;

    float UnlockTimeProgress() const;
    float UnlockTimeLeftSecs() const;
    double SkipUnlockTimeCost() const;
    bool CanSkipUnlockTime() const;
    int64_t UnlockTimeStart() const { return mKeyUnlockTime.Val(); }

    int LevelStep() const;
    float LevelStepProgress() const;

    void LogicUpdate();
    /// One frame on the pad; true when this call unlocked or levelled the floor. onPaid hears
    /// of a payment before anyone else does.
    bool SpendCoin(const OnInstalmentPaid& onPaid = nullptr);
    double SpendForUnlock(double coin) { return SpendTowards(UnlockCost(), coin); }
    double SpendForUpgrade(double coin) { return SpendTowards(UpgradeCost(), coin); }
    /// One frame on the prestige pad, paid in instalments like the floor's own pad; true when
    /// this call completed the prestige.
    bool SpendPrestigeCoin(const OnInstalmentPaid& onPaid = nullptr);
    double SpendForPrestige(double coin) { return SpendTowards(PrestigeCost(), coin); }
    bool TryUnlock();
    bool TryUpgrade();
    /// On success of the check: the paid coins are used up and the prestige is applied.
    bool TryPrestigeUpgrade();
    void OnSuccessUnlocked();
    void OnSuccessUpgrade();
    void OnSuccessPrestigeUpgrade();
    void TrySkipUnlockTime(UnLockType type);
    static double GetPrestigeProfit(int lv);

    /// The factory's level reset: locked at level 0, no timer and no prestige; the coins paid
    /// so far stay credited.
    void ResetForFactoryLevel();

private:
    double ComputeUnitPrice() const;
    double SpendTowards(double price, double coin);
    /// 4^(F − 1) × factory level multiplier × 2^P: what every price and cost of the floor shares.
    double PositionMul() const;

    std::shared_ptr<RefFloor> mRefFloor;
    StateVal<double> mStateUnitPrice;
    FactoryInfo& mFactory;
    KeyIntCfgProp mKeyLV;
    KeyIntCfgProp mKeyPrestigeLV;
    KeyLongCfgProp mKeyUnlockTime;
    KeyDoubleCfgProp mKeySpendCoin;
    float mSpendCoinTime = 0;
    FloorState mState = FloorState::Lock;
};
