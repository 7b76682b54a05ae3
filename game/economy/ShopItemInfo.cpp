/*
 * Checks an item's diamond price, takes it and applies the effect in the same call, so the effect
 * follows only a payment that the balance covered.
 */
#include "game/economy/ShopItemInfo.h"

#include "framework/core/Util.h"
#include "game/data/ResConfig.h"
#include "game/economy/EconomyEvents.h"
#include "game/economy/FactoryMgr.h"
#include "game/economy/ShopMgr.h"
#include "game/economy/Wallet.h"

bool ShopItemInfo::CanUnlocked() const {
    return Wallet::Diamonds() >= mRefShop->Param;
}

void ShopItemInfo::Unlock() {
    // The check is repeated here, so a caller need not make it first; a refusal is announced and
    // nothing is taken.
    if (!CanUnlocked()) {
        EconomyEvents::Instance().PurchaseRefused(ResConfig::StringsOrBuiltIn().NoEnoughtDiamond);
        return;
    }
    Wallet::AddDiamond(-mRefShop->Param);
    switch (mRefShop->ItemType) {
        case ItemType::Boost:
            ShopMgr::Instance().DefaultBoost().OpenBuffer(mRefShop->Value);
            break;
        case ItemType::TimeWarp: {
            // Value counts seconds: at 50 coins a second, 3600 pays 180000.
            double gain = FactoryMgr::Instance().IncomeBasePerSec() * mRefShop->Value;
            Wallet::AddCoin(gain);
            EconomyEvents::Instance().TimeWarped(gain);
            break;
        }
    }
}

std::string ShopItemInfo::TimeWarpGainText(double gain) {
    return "Get " + Util::ShortStr(gain) + " Cash!";
}
