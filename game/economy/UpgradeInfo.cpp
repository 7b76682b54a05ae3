/*
 * Prices, sells and describes one research entry. The stored level drives everything: bonus and
 * price are computed from it on each call, and a purchase raises it and then tells the observers.
 * The row's type decides both the price formula and the currency, so GetCost, CanUpgrade and
 * Upgrade have to agree on it.
 */
#include "game/economy/UpgradeInfo.h"

#include "engine/core/Math.h"
#include "engine/core/NumberFormat.h"
#include "framework/core/Send.h"
#include "game/economy/FactoryMgr.h"
#include "game/economy/StoredLimits.h"
#include "game/economy/UpgradeMgr.h"
#include "game/economy/Wallet.h"

#include <fmt/format.h>
#include <cmath>

// The load bound is the general one, not the row's Max, so a stored level above Max is kept and
// IsMax still holds for it.
UpgradeInfo::UpgradeInfo(std::shared_ptr<RefUpgrade> ref)
    : refUpgrade(std::move(ref)),
      mLevel(fmt::format("UpgradeLv_{}", refUpgrade->Index), 0, 0, kMaxStoredLevel) {}

float UpgradeInfo::GetLvProgress() const {
    return static_cast<float>(Level()) / static_cast<float>(refUpgrade->Max);
}

// Level 0 cannot be asked for as such: passing 0 yields the current level's bonus.
float UpgradeInfo::GetProfit(int _lv) const {
    return refUpgrade->Profit * static_cast<float>(_lv != 0 ? _lv : Level());
}

std::string UpgradeInfo::GetProfitStr(int _lv) const {
    float v = GetProfit(_lv);
    switch (refUpgrade->ProfitType) {
        case ProfitType::ConveyorSpeed:
        case ProfitType::ProductPrice:
        case ProfitType::Revenue:
        case ProfitType::FreeCash:
            return "+" + engine::NumberFormat::Percent0(v);
        case ProfitType::AutoCollectTime:
            // What the magnet does with this much research: the wait before a pile is taken.
            if (!(v > 0)) return {};
            return engine::NumberFormat::Float(UpgradeMgr::CashMagnetWait(v)) + " s";
        case ProfitType::BoostTime:
            return "+" + engine::NumberFormat::Float(v) + " min";
        case ProfitType::GoldProduct:
        case ProfitType::ResearchCost:
            return "-" + engine::NumberFormat::Percent0(v);
    }
    return {};
}

double UpgradeInfo::GetCost() const {
    const float grind = refUpgrade->GrindRate;
    const int level = Level();
    switch (refUpgrade->UpgradeType) {
        case UpgradeType::Epic:
            // Linear in the level: with a rate of 5 and a base of 10, the level after 3 costs 5 ×
            // 3 + 10 = 25.
            return grind * static_cast<float>(level) + static_cast<float>(refUpgrade->BaseCost);
        case UpgradeType::Common: {
            // Tenfold every 1 / (0.86 × G) levels, the mantissa running linearly from 1 to 2
            // between powers of ten; each later factory multiplies the price by 10^8.
            const int factory = FactoryMgr::Instance().CurFactoryID();
            const float p = UpgradeMgr::Instance().GetProfit(ProfitType::ResearchCost, factory);
            // The whole part of x picks the power of ten and the fraction the mantissa. With a
            // rate of 1 at level 4, x is about 4.3, so the price is about 10^4 × 1.3 = 13000 times
            // BaseCost in factory 1 without a discount.
            const float x = 2.0f * (grind * (static_cast<float>(level + 1) * 0.43f));
            const int n = engine::math::TruncToInt(x);
            const float r = std::fmod(x, 1.0f);
            return std::pow(10.0, n) *
                   (std::pow(10.0, 8.0 * (factory - 1)) *
                    static_cast<double>(refUpgrade->BaseCost)) *
                   (1.0 + static_cast<double>(r)) * (1.0 - static_cast<double>(p));
        }
    }
    return 0;
}

bool UpgradeInfo::CanUpgrade() const {
    if (IsMax()) return false;
    switch (refUpgrade->UpgradeType) {
        case UpgradeType::Epic:
            return Wallet::Diamonds() >= GetCost();
        case UpgradeType::Common:
            return Wallet::Coins() >= GetCost();
    }
    return false;
}

void UpgradeInfo::Upgrade(bool isFree) {
    if (!isFree) {
        // Read before the level rises, because GetCost prices the level after the current one.
        double cost = GetCost();
        if (refUpgrade->UpgradeType == UpgradeType::Epic)
            Wallet::AddDiamond(-cost);
        else if (refUpgrade->UpgradeType == UpgradeType::Common)
            Wallet::AddCoin(-cost);
    }
    mLevel.SetVal(Level() + 1);
    // Observers are told after the new level is stored, so totals they recompute include it.
    UpgradeMgr::Instance().mSubject.Notify();
    Send::SendMsg(SendType::ResearchRefresh);
}

bool UpgradeInfo::IsUnLock() const {
    return refUpgrade->FactoryID == 0 ||
           refUpgrade->FactoryID == FactoryMgr::Instance().CurFactoryID();
}

// An entry the balance can already buy gives 0, as does one at its maximum or belonging to another
// factory.
int UpgradeInfo::CanFreeUpgradeCount() const {
    return IsUnLock() && !IsMax() && !CanUpgrade() ? 1 : 0;
}
