#pragma once
// An item of the shop, bought with diamonds: a time warp pays seconds of base income at once, a
// boost extends the ×2 profit buff.
#include "game/data/RefShop.h"

#include <memory>
#include <string>

class ShopItemInfo {
public:
    explicit ShopItemInfo(std::shared_ptr<RefShop> ref) : mRefShop(std::move(ref)) {}

    const RefShop& Ref() const { return *mRefShop; }
    bool CanUnlocked() const;
    /// Buys the item; without enough diamonds nothing changes.
    void Unlock();
    /// What the player is told after a time warp paid `gain` coins.
    static std::string TimeWarpGainText(double gain);

    std::shared_ptr<RefShop> mRefShop;
};
