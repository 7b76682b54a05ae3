#pragma once
// The shop's items and the timed profit buffs, and the profit multiplier they give, published
// as an observable value that every floor's unit price depends on.
#include "framework/core/Singleton.h"
#include "framework/core/StateVal.h"
#include "game/economy/BuffStatusInfo.h"
#include "game/economy/ShopItemInfo.h"

#include <map>
#include <memory>
#include <vector>

class ShopMgr : public Singleton<ShopMgr> {
public:
    /// The multiplier reads 1 from the start, so prices read before Init are right.
    ShopMgr();

    /// A buff per type (end times from the store) and an item per shop row, in table order.
    void Init();
    void Clear();
    /// Every frame, after the game data manager.
    void LogicUpdate();

    std::vector<ShopItemInfo*> GetTypeList(ItemType type) const;
    /// The ×2 buff, the one the game opens.
    BuffStatusInfo& DefaultBoost();
    void OpenDefaultBuff(int secs) { DefaultBoost().OpenBuffer(secs); }
    /// Seconds left of the longest running buff; 0 if none runs.
    float QueryProfitMultiTime() const;

    std::map<BuffTypeSub, std::unique_ptr<BuffStatusInfo>> mBuffStatusInfos;
    std::map<ItemType, std::vector<std::unique_ptr<ShopItemInfo>>> mItemInfoDic;
    StateVal<float> mStateProfitMulti;

private:
    float ComputeProfitMulti() const;
    bool InEffect(BuffTypeSub type) const;
};
