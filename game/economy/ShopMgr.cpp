/*
 * Owns the timed buffs and shop items, and derives one profit multiplier from the buffs in effect.
 * The constructor binds that multiplier to ComputeProfitMulti; Init then builds the buffs, hands
 * each the shared multiplier and recomputes it. LogicUpdate passes each frame on to the buffs.
 */
#include "game/economy/ShopMgr.h"

#include <algorithm>

ShopMgr::ShopMgr() {
    mStateProfitMulti.BindExpr([this] { return ComputeProfitMulti(); });
}

void ShopMgr::Init() {
    // Emptying first keeps a repeated Init from listing each item twice.
    Clear();
    for (const auto& member : EnumTraits<BuffTypeSub>::Members)
        mBuffStatusInfos[member.value] =
            std::make_unique<BuffStatusInfo>(member.value, mStateProfitMulti);
    for (const auto& [id, ref] : RefShop::cacheMap)
        mItemInfoDic[ref->ItemType].push_back(std::make_unique<ShopItemInfo>(ref));
    // Buffs stored by the last session count from start-up.
    mStateProfitMulti.ReCompute();
}

void ShopMgr::Clear() {
    mBuffStatusInfos.clear();
    mItemInfoDic.clear();
}

void ShopMgr::LogicUpdate() {
    for (auto& [type, buff] : mBuffStatusInfos) buff->LogicUpdate();
}

// The pointers stay owned by mItemInfoDic, so they are valid only until the next Init or Clear. A
// type without items gives an empty list.
std::vector<ShopItemInfo*> ShopMgr::GetTypeList(ItemType type) const {
    std::vector<ShopItemInfo*> result;
    auto found = mItemInfoDic.find(type);
    if (found == mItemInfoDic.end()) return result;
    for (const auto& item : found->second) result.push_back(item.get());
    return result;
}

// Init and Clear destroy the buff behind this reference, so fetch it again rather than keeping it.
BuffStatusInfo& ShopMgr::DefaultBoost() {
    // Present from the first call on, so a reward granted before Init is not lost.
    auto& slot = mBuffStatusInfos[BuffTypeSub::Shop_Profit_2];
    if (!slot)
        slot = std::make_unique<BuffStatusInfo>(BuffTypeSub::Shop_Profit_2, mStateProfitMulti);
    return *slot;
}

bool ShopMgr::InEffect(BuffTypeSub type) const {
    auto found = mBuffStatusInfos.find(type);
    return found != mBuffStatusInfos.end() && found->second->IsEffect();
}

// The ×2 and ×8 buffs together give 2 + 7 = 9, and all four give 2 + 7 + 23 + 71 = 103. With no
// buffs built yet the result is 1.
float ShopMgr::ComputeProfitMulti() const {
    // Each buff alone gives its named multiplier; together they add their excess over 1.
    float multi = InEffect(BuffTypeSub::Shop_Profit_2) ? 2.0f : 1.0f;
    if (InEffect(BuffTypeSub::Shop_Profit_8)) multi += 7.0f;
    if (InEffect(BuffTypeSub::Shop_Profit_24)) multi += 23.0f;
    if (InEffect(BuffTypeSub::Shop_Profit_72)) multi += 71.0f;
    return multi;
}

// Takes the maximum, not the sum, because buffs run side by side: 60 and 200 seconds left give
// 200.
float ShopMgr::QueryProfitMultiTime() const {
    double left = 0;
    if (InEffect(BuffTypeSub::Shop_Profit_2))
        left = std::max(0.0, mBuffStatusInfos.at(BuffTypeSub::Shop_Profit_2)->LeftTimeOfDouble());
    for (BuffTypeSub type :
         {BuffTypeSub::Shop_Profit_8, BuffTypeSub::Shop_Profit_24, BuffTypeSub::Shop_Profit_72})
        if (InEffect(type))
            left = std::max(left, static_cast<double>(mBuffStatusInfos.at(type)->LeftTime()));
    return static_cast<float>(left);
}
