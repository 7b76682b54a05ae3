/*
 * Works out what one factory earns and costs from its table row, stored levels and floors, and
 * carries out its purchases. The Can and Check methods give the reason for a refusal; paying
 * methods ask them first, take the coins from Wallet, then call a success method that changes the
 * stored keys and tells listeners. Success methods test no price, so calling one directly grants
 * the step for nothing. ResetLayout has to follow a change of the layout level, because mRefLayout
 * and the next layout price depend on it.
 */
#include "game/economy/FactoryInfo.h"

#include "engine/core/Log.h"
#include "engine/core/NumberFormat.h"
#include "engine/core/Time.h"
#include "framework/core/Send.h"
#include "game/data/ResConfig.h"
#include "game/economy/EconomyAnalytics.h"
#include "game/economy/EconomyEvents.h"
#include "game/economy/FactoryMgr.h"
#include "game/economy/StoredLimits.h"
#include "game/economy/Wallet.h"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>

namespace {

// The shortest pause between two layout upgrades, so one press cannot buy two.
constexpr float kLayoutUpgradeWait = 0.1f;
// A floor's show at level 10 before bonuses, and its last level's price (9 → 10), in units of
// 4^(id − 1): (5 × 10 + 5) and 150 × 9.
constexpr double kFullShowPrice = 55;
constexpr double kLastLevelCost = 1350;

}  // namespace

FactoryInfo::FactoryInfo(std::shared_ptr<RefFactory> refFactory,
                         const std::vector<std::shared_ptr<RefFloor>>& refFloors)
    : mKeyUnlocked(fmt::format("Fac_Unlocked_{}", refFactory->Index), false),
      mKeyLV(fmt::format("Fac_LV_{}", refFactory->Index), 0, 0, kMaxStoredLevel),
      mKeyCoin(fmt::format("Fac_Coin_{}", refFactory->Index), 0.0),
      mKeyIncomeLV(fmt::format("Fac_Income_{}", refFactory->Index), 1, 0, kMaxStoredLevel),
      mKeyLayoutLevel(fmt::format("Fac_Layout_Level_{}", refFactory->Index), 1, 0, kMaxStoredLevel),
      mRefFactory(std::move(refFactory)) {
    // FloorInfo keeps a reference to this factory, which is why the class is not copyable. When a
    // floor number repeats, the first row stays and the second model is destroyed.
    for (const auto& refFloor : refFloors) {
        auto floor = std::make_unique<FloorInfo>(*this, refFloor);
        if (!mFloorDic.emplace(refFloor->FloorNum, std::move(floor)).second)
            engine::LogError("FactoryInfo {}: floor number {} appears twice; FloorID {} ignored",
                             RefFactoryID(), refFloor->FloorNum, refFloor->FloorID);
    }
    ResetLayout();
    // The gate attributes come last in construction, so GateUnitPrice, GateCheckTime and both
    // income sums must not be called before this point: they dereference these pointers.
    mAttrGateMainLV = std::make_unique<AttrGateMainLV>(*this);
    mAttrGateCheckTimeLV = std::make_unique<AttrGateCheckTimeLV>(*this);
}

// Level 0 gives 1 and level 1 gives 1e30. Rebuilding stops at level 10, where the result is 1e300,
// still inside the range of a double.
double FactoryInfo::LevelMul() const {
    return std::pow(10.0, 30.0 * Level());
}

double FactoryInfo::UpgradeCost() const {
    return static_cast<double>(mRefFactory->RebuildSeconds) * FullFloorsIncomePerSec();
}

// Uses the fixed level 10 show price instead of the floor's own level: a floor with id 3 counts 16
// × 55 = 880 per base interval at factory level 0. The constant has to follow the level formula in
// FloorInfo::ComputeUnitPrice.
double FactoryInfo::FullFloorsIncomePerSec() const {
    double sum = 0;
    for (const auto& [num, floor] : mFloorDic)
        sum += std::pow(4.0, floor->RefFloorID() - 1) * kFullShowPrice / floor->BaseInterval();
    return sum * LevelMul();
}

bool FactoryInfo::AllFloorsAtMaxLevel() const {
    // Without this test a factory with no floors would pass as complete, since the loop would find
    // nothing to object to.
    if (mFloorDic.empty()) return false;
    for (const auto& [num, floor] : mFloorDic)
        if (!floor->IsMaxLevel()) return false;
    return true;
}

bool FactoryInfo::RebuildStaysPayable() const {
    // The dearest pad of the rebuilt factory is its highest floor's last level. One the wallet
    // cannot hold would leave that floor, and every later rebuild, out of reach for good.
    int topId = 0;
    for (const auto& [num, floor] : mFloorDic) topId = std::max(topId, floor->RefFloorID());
    // Level() + 1 because the floors will be paid for after the rebuild. With top id 8 at level 0
    // this is 16384 × 1350 × 1e30, about 2.2e37. Prestige is left out, as the rebuild sets it back
    // to 0.
    const double lastLevel =
        std::pow(4.0, topId - 1) * kLastLevelCost * std::pow(10.0, 30.0 * (Level() + 1));
    return lastLevel <= kMaxBalance && UpgradeCost() <= kMaxBalance;
}

// For factory 1 the steps from income level 1, 2 and 3 cost 40, 115 and 260; factory 2 pays
// double. The level is taken as a double so that squaring a large stored level cannot overflow an
// int.
double FactoryInfo::IncomeUpCost() const {
    double lv = mKeyIncomeLV.Val();
    return ((lv - 1) * (lv - 1) * 35 + 40 * lv) * RefFactoryID();
}

int FactoryInfo::UnlockedFloorNum() const {
    int count = 0;
    for (const auto& [num, floor] : mFloorDic)
        if (floor->State() == FloorState::Unlock) ++count;
    return count;
}

// Gate level 1 with three open floors in factory 2 gives (5 + 5) × 3 × 2 = 60, times 4^7 = 16384,
// so 983,040 a robot. With no open floor the fee is 0. The 5LL makes the product 64-bit.
double FactoryInfo::GateUnitPrice() const {
    int64_t fee = (5LL * mAttrGateMainLV->Level() + 5) * UnlockedFloorNum() * RefFactoryID();
    return std::pow(4.0, 7.0 * RefFactoryID() - 7) * static_cast<double>(fee);
}

// Level 0 takes 3 seconds and level 10 takes 2. Both income sums divide by this value, so a higher
// level cap must keep it above zero.
float FactoryInfo::GateCheckTime() const {
    return 3.0f - 0.1f * static_cast<float>(mAttrGateCheckTimeLV->Level());
}

double FactoryInfo::IncomeBasePerSec() {
    double sum = 0;
    for (auto& [num, floor] : mFloorDic)
        if (floor->Level() >= 1) sum += floor->IncomeBasePerSec();
    return sum + GateUnitPrice() / GateCheckTime();
}

double FactoryInfo::IncomePerSec() {
    double sum = 0;
    for (auto& [num, floor] : mFloorDic)
        if (floor->Level() >= 1) sum += floor->UnitPrice() / floor->Interval();
    return sum + GateUnitPrice() / GateCheckTime();
}

CheckResult FactoryInfo::CanIncomeUp() const {
    if (!IsUnlock()) return CheckResult::BuildFail(CheckStatus::Fail_Locked);
    if (Wallet::Coins() < IncomeUpCost())
        return CheckResult::BuildFail(CheckStatus::Fail_CoinNotEnough);
    return CheckResult::DefaultSuccess();
}

CheckResult FactoryInfo::CanADUpBoss() const {
    if (!IsUnlock()) return CheckResult::BuildFail(CheckStatus::Fail_Locked);
    if (engine::Time::time() - mUpLayouTime < kLayoutUpgradeWait)
        return CheckResult::BuildFail(CheckStatus::Fail_Wait);
    if (IsMaxLayoutLevel()) return CheckResult::BuildFail(CheckStatus::Fail_MAX);
    return CheckResult::DefaultSuccess();
}

// Adds the price to the shared layout test, so the pause and the level cap are reported before a
// shortage of coins.
CheckResult FactoryInfo::CanUpLayout() const {
    CheckResult result = CanADUpBoss();
    if (!result.mSuccess) return result;
    if (Wallet::Coins() < UpLayoutCost())
        return CheckResult::BuildFail(CheckStatus::Fail_CoinNotEnough);
    return CheckResult::DefaultSuccess();
}

CheckResult FactoryInfo::CanUnlock() const {
    if (IsUnlock()) return CheckResult::BuildFail(CheckStatus::Fail_NotLocked);
    if (Wallet::Coins() < UnlockCost())
        return CheckResult::BuildFail(CheckStatus::Fail_CoinNotEnough);
    return CheckResult::DefaultSuccess();
}

// Finds the row by factory and stored level with a scan of the whole layout table. If none
// matches, the error is logged, no message is sent and mRefLayout keeps its previous row, or null
// if it had none.
void FactoryInfo::ResetLayout() {
    for (const auto& [key, layout] : RefLayout::cacheMap) {
        if (layout->FactoryID == RefFactoryID() && layout->Level == mKeyLayoutLevel.Val()) {
            mRefLayout = layout;
            Send::SendMsg(SendType::ReloadLayout);
            return;
        }
    }
    engine::LogError("ResetLayout fail for RefFactoryID {} mKeyLayoutLevel.Val {} ", RefFactoryID(),
                     mKeyLayoutLevel.Val());
}

void FactoryInfo::UpIncome() {
    if (!CanIncomeUp().mSuccess) {
        EconomyEvents::Instance().PurchaseRefused(ResConfig::StringsOrBuiltIn().NoEnoughtGold);
        return;
    }
    // Charge before raising the level: the cost is computed from the current level, so in factory
    // 1 the first step would take 115 instead of 40 the other way round.
    Wallet::AddCoin(-IncomeUpCost());
    OnSuccessUpIncome();
}

void FactoryInfo::OnSuccessUpIncome() {
    mKeyIncomeLV.SetVal(mKeyIncomeLV.Val() + 1);
}

void FactoryInfo::UpLayout() {
    if (!CanUpLayout().mSuccess) {
        EconomyEvents::Instance().PurchaseRefused(ResConfig::StringsOrBuiltIn().CheckFailed);
        return;
    }
    // The price comes from the current mRefLayout, which OnSuccessUpLayout replaces, so it has to
    // be taken first.
    Wallet::AddCoin(-UpLayoutCost());
    OnSuccessUpLayout();
}

void FactoryInfo::OnSuccessUpLayout() {
    mUpLayouTime = engine::Time::time();
    mKeyLayoutLevel.SetVal(mKeyLayoutLevel.Val() + 1);
    ResetLayout();
    // The new layout level doubles as a floor number: going from 1 to 2 opens floor number 2 at
    // level 1, without a price or a wait.
    if (FloorInfo* floor = FloorByNum(mKeyLayoutLevel.Val()))
        floor->OnSuccessUnlocked();
    else
        engine::LogError("FactoryInfo {}: no floor number {} to open with the layout",
                         RefFactoryID(), mKeyLayoutLevel.Val());
}

bool FactoryInfo::TryUnlock() {
    if (!CanUnlock().mSuccess) return false;
    OnSuccessUnlocked();
    return true;
}

void FactoryInfo::OnSuccessUnlocked() {
    // The flag is set before the event, so listeners already see the factory as unlocked, though
    // its layout and lowest floor are only prepared afterwards.
    mKeyUnlocked.SetVal(true);
    EconomyEvents::Instance().FactoryUnlocked(*this);
    mKeyLayoutLevel.SetVal(1);
    ResetLayout();
    UnlockLowestFloor();
    EconomyAnalytics::DesignEvent(
        fmt::format("FactoryUnlock:{}", engine::NumberFormat::ZeroPadded(RefFactoryID(), 4)));
}

CheckResult FactoryInfo::CheckUpgradeFactory() const {
    if (IsMaxLevel() || !RebuildStaysPayable())
        return CheckResult::BuildFail(CheckStatus::Fail_MAX);
    // A rebuild time of zero or less would make UpgradeCost free or negative, so it is refused
    // before the balance is compared.
    if (!AllFloorsAtMaxLevel() || mRefFactory->RebuildSeconds <= 0)
        return CheckResult::BuildFail(CheckStatus::Fail_InvalidCondition);
    if (Wallet::Coins() < UpgradeCost())
        return CheckResult::BuildFail(CheckStatus::Fail_CoinNotEnough);
    return CheckResult::DefaultSuccess();
}

bool FactoryInfo::TryUpgradeFactory() {
    if (!CanUpgradeFactory()) return false;
    // Taken before the level rises, because one more level multiplies UpgradeCost by 1e30.
    Wallet::AddCoin(-UpgradeCost());
    UpgradeSuccess();
    return true;
}

// The reset locks the floors, so the lowest one must be opened after the loop or nothing could
// earn. Income, layout and gate levels are not touched here. The factory messages go out last,
// when the floors are in their new state.
void FactoryInfo::UpgradeSuccess() {
    mKeyLV.SetVal(Level() + 1);
    for (auto& [num, floor] : mFloorDic) floor->ResetForFactoryLevel();
    UnlockLowestFloor();
    Send::SendMsg(SendType::FactoryUpgrade);
    EconomyEvents::Instance().FactoryUpgraded(*this);
}

double FactoryInfo::TriggerGateCoin() {
    double fee = GateUnitPrice();
    Wallet::AddCoin(fee);
    return fee;
}

FloorInfo* FactoryInfo::NextFloorInfo(const FloorInfo& floor) {
    return FloorByNum(floor.FloorNum() + 1);
}

// Answers false while the manager or its current id key does not exist yet, so a floor opened that
// early sends no view message.
bool FactoryInfo::IsCurrntChooseFactory() const {
    if (!FactoryMgr::HasInstance() || !FactoryMgr::Instance().mKeyCurFacID) return false;
    return FactoryMgr::Instance().mKeyCurFacID->Val() == RefFactoryID();
}

void FactoryInfo::LogicUpdate() {
    for (auto& [num, floor] : mFloorDic) floor->LogicUpdate();
}

void FactoryInfo::CollectCoin() {
    Wallet::AddCoin(mKeyCoin.Val());
    mKeyCoin.SetVal(0);
}

// Pays a tenth of the current income and parks it until CollectCoin: 200 a second over 3600
// seconds gives about 72,000.
void FactoryInfo::AddOfflineCoins(float secs) {
    AddCoin(IncomePerSec() * secs * 0.1f);
}

void FactoryInfo::UnlockAll() {
    mKeyUnlocked.SetVal(true);
    // Eight is the lowest level IsMaxLayoutLevel accepts, so the factory then also counts as
    // completed.
    mKeyLayoutLevel.SetVal(8);
    ResetLayout();
    for (auto& [num, floor] : mFloorDic) {
        int level = floor->Level();
        if (level > 0) continue;
        for (int i = 0; i < 10 - level; ++i) floor->OnSuccessUpgrade();
    }
    Send::SendMsg(SendType::UnlockAllView);
}

FloorInfo* FactoryInfo::FloorByNum(int floorNum) {
    auto it = mFloorDic.find(floorNum);
    return it == mFloorDic.end() ? nullptr : it->second.get();
}

FloorInfo* FactoryInfo::LowestFloor() {
    return mFloorDic.empty() ? nullptr : mFloorDic.begin()->second.get();
}

void FactoryInfo::UnlockLowestFloor() {
    if (FloorInfo* floor = LowestFloor())
        floor->OnSuccessUnlocked();
    else
        engine::LogError("FactoryInfo {}: no floors to open", RefFactoryID());
}
