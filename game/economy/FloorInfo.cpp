/*
 * Runs one floor from locked to open, through its levels and on to prestige, and computes its
 * prices. Coins arrive in instalments: a spend step moves some from Wallet into mKeySpendCoin, and
 * once that reaches the price the matching Try method applies the step through an OnSuccess
 * method. The Can methods therefore compare the coins already paid in, not the wallet. A timed
 * unlock instead waits for LogicUpdate to see its time run out. The factory is held by reference
 * and must outlive the floor.
 */
#include "game/economy/FloorInfo.h"

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/NumberFormat.h"
#include "framework/core/Send.h"
#include "framework/core/Util.h"
#include "game/data/ResConfig.h"
#include "game/economy/AchievementProfit.h"
#include "game/economy/EconomyAnalytics.h"
#include "game/economy/EconomyEvents.h"
#include "game/economy/FactoryInfo.h"
#include "game/economy/Instalment.h"
#include "game/economy/ShopMgr.h"
#include "game/economy/StoredLimits.h"
#include "game/economy/UpgradeMgr.h"
#include "game/economy/Wallet.h"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>

// mRefFloor has to be initialized before the keys, whose names are read through it. Factory and
// FloorID together keep the saved values of different floors apart.
FloorInfo::FloorInfo(FactoryInfo& factory, std::shared_ptr<RefFloor> refFloor)
    : mRefFloor(std::move(refFloor)),
      mFactory(factory),
      mKeyLV(fmt::format("Floor_LV_{}_{}", mRefFloor->Factory, mRefFloor->FloorID), 0, 0,
             kMaxFloorLevel),
      mKeyPrestigeLV(
          fmt::format("Floor_Prestige_Level_{}_{}", mRefFloor->Factory, mRefFloor->FloorID), 0, 0,
          kMaxStoredLevel),
      mKeyUnlockTime(fmt::format("FLOOR_UNLOCK_TIME_{}_{}", mRefFloor->Factory, mRefFloor->FloorID),
                     0),
      mKeySpendCoin(fmt::format("FLOOR_SPEND_COIN_{}_{}", mRefFloor->Factory, mRefFloor->FloorID),
                    0.0) {
    // The state is not saved but derived from two keys. The level is tested first because opening
    // a floor leaves its start time in place, and an open floor must not go back to waiting after
    // a restart.
    if (Level() > 0)
        mState = FloorState::Unlock;
    else
        mState = mKeyUnlockTime.Val() <= 0 ? FloorState::Lock : FloorState::WaitCutDown;

    // The sources observed here mirror what ComputeUnitPrice reads, so a new input to the price
    // belongs in this list as well. The lambdas capture this, so the floor must stay at one
    // address, which the factory's unique_ptr ensures.
    mStateUnitPrice.BindExpr([this] { return ComputeUnitPrice(); }).BindInted([this] {
        mStateUnitPrice.Observe(ShopMgr::Instance().mStateProfitMulti);
        mStateUnitPrice.Observe(mKeyLV).Observe(mFactory.mKeyLV).Observe(mKeyPrestigeLV);
        mStateUnitPrice.Observe(UpgradeMgr::Instance().mSubject);
        mStateUnitPrice.Observe(AchievementProfit::Instance().mSubject);
    });
}

// Floor id 3 at prestige 2 in a factory of level 0 gives 16 × 1 × 4 = 64, so its unlock costs 150
// × 64 = 9,600.
double FloorInfo::PositionMul() const {
    return std::pow(4.0, RefFloorID() - 1) * mFactory.LevelMul() * GetPrestigeProfit(PrestigeLv());
}

double FloorInfo::ComputeUnitPrice() const {
    int level = Level();
    if (level <= 0) return 0;
    // The bonuses add up in single precision, in this order.
    float achievement = AchievementProfit::Instance().GetProfit(RefFacID());
    const UpgradeMgr& research = UpgradeMgr::Instance();
    float bonus = ((research.GetProfit(ProfitType::ProductPrice, RefFacID()) + 1.0f) +
                   research.GetProfit(ProfitType::Revenue, RefFacID())) +
                  achievement;
    double shopMulti = ShopMgr::Instance().mStateProfitMulti.Val();
    // The bonuses are added to each other and then multiply the price once: 0.2 from research and
    // 0.3 from an achievement give 1.5. Floor id 2 at level 4, factory level 0, prestige 1, with
    // no bonus and a shop factor of 1, gives 4 × 25 × 2 = 200.
    double price = std::pow(4.0, RefFloorID() - 1) * (5.0 * level + 5) * mFactory.LevelMul() *
                   GetPrestigeProfit(PrestigeLv()) * bonus * shopMulti;
    engine::LogInfo("mStateUnitPrice RefFloorID {} value {}", RefFloorID(),
                    engine::NumberFormat::General(price, 15));
    return price;
}

// The boost doubles the sum of 1 and the research bonus, so a bonus of 0.5 gives 3 while it runs.
// A floor that is not open gives 1, which keeps the value usable as a factor.
float FloorInfo::SpeedMulti() const {
    if (Level() <= 0) return 1;
    float boost = Wallet::BoostOpen() ? 2.0f : 1.0f;
    return boost * (1 + UpgradeMgr::Instance().GetProfit(ProfitType::ConveyorSpeed, RefFacID()));
}

float FloorInfo::BaseInterval() const {
    return ResConfig::DefaultOrBuiltIn().VistorInterval;
}

double FloorInfo::UnlockCost() const {
    return 150 * PositionMul();
}

// Level 1 costs 150 units to raise, the same as the unlock, and level 9 costs 1350. FactoryInfo's
// kLastLevelCost repeats that last figure, so the two must change together.
double FloorInfo::UpgradeCost() const {
    return std::pow(4.0, RefFloorID() - 1) * (static_cast<double>(Level()) * 150) *
           mFactory.LevelMul() * GetPrestigeProfit(PrestigeLv());
}

CheckResult FloorInfo::CanUnlock() const {
    if (mState != FloorState::Lock) return CheckResult::BuildFail(CheckStatus::Fail_NotLocked);
    if (SpentCoin() < UnlockCost()) return CheckResult::BuildFail(CheckStatus::Fail_CoinNotEnough);
    return CheckResult::DefaultSuccess();
}

CheckResult FloorInfo::CanUpgrade() const {
    if (mState != FloorState::Unlock) return CheckResult::BuildFail(CheckStatus::Fail_Locked);
    if (IsMaxLevel()) return CheckResult::BuildFail(CheckStatus::Fail_MAX);
    if (SpentCoin() < UpgradeCost()) return CheckResult::BuildFail(CheckStatus::Fail_CoinNotEnough);
    return CheckResult::DefaultSuccess();
}

// The conditions of CanPrestigeUpgrade without the price, so that instalments can start before the
// sum is complete.
bool FloorInfo::OffersPrestige() const {
    return mState == FloorState::Unlock && IsMaxLevel() && !IsPrestigeMax() &&
           PrestigeCostMul() > 0;
}

CheckResult FloorInfo::CanPrestigeUpgrade() const {
    if (mState != FloorState::Unlock) return CheckResult::BuildFail(CheckStatus::Fail_Locked);
    if (IsPrestigeMax()) return CheckResult::BuildFail(CheckStatus::Fail_MAX);
    if (!IsMaxLevel() || PrestigeCostMul() <= 0)
        return CheckResult::BuildFail(CheckStatus::Fail_InvalidCondition);
    if (SpentCoin() < PrestigeCost())
        return CheckResult::BuildFail(CheckStatus::Fail_CoinNotEnough);
    return CheckResult::DefaultSuccess();
}

float FloorInfo::UnlockTimeProgress() const {
    int64_t start = mKeyUnlockTime.Val();
    if (start <= 0) return 0;
    // The wait is given in minutes, hence the 60: 150 seconds into a wait of 10 minutes gives
    // 0.25. The seconds are subtracted as integers first, because a float cannot hold a
    // present-day clock value to the second.
    float x = static_cast<float>(Util::CurrentSeconds() - start) / (RefUnlockTime() * 60);
    if (x < 0) return 0;
    return std::min(x, 1.0f);
}

float FloorInfo::UnlockTimeLeftSecs() const {
    int64_t start = mKeyUnlockTime.Val();
    if (start < 1) return 0;
    // The start comes from the save, so the sum is kept from overflowing.
    int64_t end = engine::math::SaturatingAdd(
        start, engine::math::SaturatingInt64(static_cast<double>(RefUnlockTime()) * 60));
    int64_t left = engine::math::SaturatingSub(end, Util::CurrentSeconds());
    return static_cast<float>(std::max<int64_t>(left, 0));
}

// Five diamonds for each full minute left, plus five: 150 seconds cost 15, and anything under a
// minute costs 5.
double FloorInfo::SkipUnlockTimeCost() const {
    return std::trunc(UnlockTimeLeftSecs() / 60) * 5 + 5;
}

bool FloorInfo::CanSkipUnlockTime() const {
    return Wallet::Diamonds() >= SkipUnlockTimeCost();
}

int FloorInfo::LevelStep() const {
    int level = Level();
    if (level < LAST_STEP_Level + 1) return level / STEP_MUL + 1;
    return (level - LAST_STEP_Level) / 10 + 4;
}

float FloorInfo::LevelStepProgress() const {
    int level = Level();
    // Must come before the remainder below, which could report a finished floor as partly done.
    if (level > 9) return 1;
    if (level < LAST_STEP_Level + 1) return static_cast<float>(level % STEP_MUL) / STEP_MUL;
    return static_cast<float>(level - LAST_STEP_Level) / 10;
}

// Opening changes the state to Unlock, so this runs once for each wait. It also completes a skip
// made by TrySkipUnlockTime.
void FloorInfo::LogicUpdate() {
    if (mState == FloorState::WaitCutDown && UnlockTimeProgress() >= 1) {
        OnSuccessUnlocked();
        Send::SendMsg(SendType::FloorUnlockTimeChange);
    }
}

namespace {
void TellPaid(double paid, const OnInstalmentPaid& onPaid) {
    // A step that moved no coins, for example with an empty wallet, is not reported. The callback
    // is optional; the message is sent either way.
    if (paid <= 0) return;
    if (onPaid) onPaid(paid);
    Send::SendMsg(SendType::SpendCoin, {paid});
}
}  // namespace

bool FloorInfo::SpendCoin(const OnInstalmentPaid& onPaid) {
    // SpendPrestigeCoin uses the same time, so the two kinds of spending share one pace.
    if (!SpendStepDue(mSpendCoinTime)) return false;
    // One step works towards the unlock or towards the next level, never both.
    if (mState == FloorState::Lock) {
        TellPaid(SpendForUnlock(Instalment(UnlockCost())), onPaid);
        if (TryUnlock()) {
            engine::LogInfo("Unlock Success {}", RefFloorID());
            return true;
        }
    }
    // Also ends a step whose unlock is not yet fully paid, because the floor is still locked then,
    // and a floor in its timed wait, which takes no coins here.
    if (mState != FloorState::Unlock || Level() > 9) return false;
    TellPaid(SpendForUpgrade(Instalment(UpgradeCost())), onPaid);
    if (TryUpgrade()) {
        engine::LogInfo("Upgrade Success {}", RefFloorID());
        return true;
    }
    return false;
}

bool FloorInfo::SpendPrestigeCoin(const OnInstalmentPaid& onPaid) {
    if (!SpendStepDue(mSpendCoinTime)) return false;
    if (!OffersPrestige()) return false;
    TellPaid(SpendForPrestige(Instalment(PrestigeCost())), onPaid);
    if (TryPrestigeUpgrade()) {
        engine::LogInfo("Prestige Success {} {}", RefFloorID(), PrestigeLv());
        return true;
    }
    return false;
}

// Pays the smallest of the instalment, the rest of the price and the balance. With a price of 150,
// 140 paid and an instalment of 15, it takes 10; with 4 coins in the wallet it takes 4. The key
// gains what the wallet loses, so a part payment survives a restart.
double FloorInfo::SpendTowards(double price, double coin) {
    double remaining = price - SpentCoin();
    double paid = std::min({coin, remaining, Wallet::Coins()});
    mKeySpendCoin.SetVal(SpentCoin() + paid);
    Wallet::AddCoin(-paid);
    return paid;
}

bool FloorInfo::TryUnlock() {
    if (!CanUnlock().mSuccess) return false;
    OnSuccessUnlocked();
    return true;
}

bool FloorInfo::TryUpgrade() {
    if (!CanUpgrade().mSuccess) return false;
    OnSuccessUpgrade();
    return true;
}

bool FloorInfo::TryPrestigeUpgrade() {
    if (!CanPrestigeUpgrade().mSuccess) return false;
    // The paid price is spent on the prestige: left in the key it would count towards level 2.
    mKeySpendCoin.SetVal(0);
    OnSuccessPrestigeUpgrade();
    return true;
}

// Reached by a full payment, by the end of a wait and by the factory when it opens a floor itself.
// Coins already paid in are cleared, so they do not count towards level 2. State and level are set
// before any event, so listeners see an open floor.
void FloorInfo::OnSuccessUnlocked() {
    mState = FloorState::Unlock;
    mKeyLV.SetVal(1);
    mKeySpendCoin.SetVal(0);
    EconomyEvents::Instance().FloorUnlocked(*this);
    if (mFactory.IsCurrntChooseFactory()) {
        Send::SendMsg(SendType::FloorUnlock, {this});
        // wired by: asset release — the engine's release of assets nothing references any more.
    }
    if (FloorNum() > 1) EconomyEvents::Instance().NewFloorOpened(*this);
    EconomyAnalytics::ProductionEvent(RefFacID(), RefFloorID());
}

void FloorInfo::OnSuccessUpgrade() {
    mKeyLV.SetVal(Level() + 1);
    mKeySpendCoin.SetVal(0);
    EconomyEvents::Instance().AttrUpgraded(1);
    if (mFactory.IsCurrntChooseFactory()) Send::SendMsg(SendType::FloorUpgrade, {this});
}

// Halts growth for a while: at level 10 the show price is 55 units, and at level 1 with prestige
// doubled it is 20, passing the old value at level 5 with 60. Unlike the other two success methods
// it leaves mKeySpendCoin alone; TryPrestigeUpgrade clears it beforehand.
void FloorInfo::OnSuccessPrestigeUpgrade() {
    mKeyPrestigeLV.SetVal(PrestigeLv() + 1);
    mKeyLV.SetVal(1);
    EconomyEvents::Instance().FloorPrestiged(*this);
    Send::SendMsg(SendType::FloorPrestigeUpgrade, {RefFloorID()});
    EconomyAnalytics::DesignEvent(fmt::format("PrestigeUp:{}_{}",
                                              engine::NumberFormat::ZeroPadded(RefFloorID(), 4),
                                              engine::NumberFormat::ZeroPadded(PrestigeLv(), 3)));
}

void FloorInfo::TrySkipUnlockTime(UnLockType type) {
    int64_t start = mKeyUnlockTime.Val();
    if (start < 1) {
        engine::LogInfo("TrySkipUnlockTime UnlockTime {} return", start);
        return;
    }
    if (type == UnLockType::Diamond) {
        if (!CanSkipUnlockTime()) return;
        // Charged before the start is moved, since afterwards no time would be left and the cost
        // would fall to 5. Types other than Diamond pay nothing here.
        Wallet::AddDiamond(-SkipUnlockTimeCost());
    }
    // Does not open the floor itself: the start is moved back by the whole wait, 600 seconds for
    // 10 minutes, so the next LogicUpdate finds it complete.
    mKeyUnlockTime.SetVal(engine::math::SaturatingSub(
        Util::CurrentSeconds(),
        engine::math::SaturatingInt64(static_cast<double>(RefUnlockTime()) * 60)));
    Send::SendMsg(SendType::FloorUnlockTimeChange);
}

double FloorInfo::GetPrestigeProfit(int lv) {
    return std::pow(2.0, lv);
}

// Sets the state by hand because it is derived from the keys just once, in the constructor. It
// sends no messages; FactoryInfo::UpgradeSuccess opens the lowest floor afterwards and announces
// the change.
void FloorInfo::ResetForFactoryLevel() {
    mState = FloorState::Lock;
    mKeyLV.SetVal(0);
    mKeyUnlockTime.SetVal(0);
    mKeyPrestigeLV.SetVal(0);
}
