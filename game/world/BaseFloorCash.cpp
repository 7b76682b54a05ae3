/*
 * Carries one pile of cash from drop to payment to its flight to the coin counter. SetData prices
 * and places it, and SetListedBy ties it to a factory's clock. TakeCash pays and hands the pile to
 * that factory for the flight; LogicUpdate moves it and ends in ClearData, which recycles it and
 * tells the factory.
 */
#include "game/world/BaseFloorCash.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "framework/data/ObjectPool.h"
#include "framework/data/SoundMgr.h"
#include "framework/data/SoundNames.h"
#include "game/data/ResConfig.h"
#include "game/economy/FloorInfo.h"
#include "game/economy/Wallet.h"
#include "game/world/BaseFactory.h"
#include "game/world/BaseFloor.h"
#include "game/world/HudAnchors.h"
#include "game/world/Robot.h"

namespace {
engine::Vector3 CoinCounterPos(const engine::Vector3& fallback) {
    return HudAnchors::CoinCounterOr(fallback);
}
}  // namespace

void BaseFloorCash::SetData(Robot* robot, BaseFloor* floor) {
    _mBaseFloor = floor;
    mIsRecyling = false;
    mPassTime = 0;
    FloorInfo* info = floor ? floor->mFloorInfo() : nullptr;
    mCashAmount = info ? info->UnitPrice() : 0;
    if (robot) transform()->SetPosition(robot->transform()->position());
    SetListedBy(nullptr);  // until a factory lists it
}

void BaseFloorCash::SetListedBy(BaseFactory* factory) {
    mListedBy = factory;
    mDroppedAt = factory ? factory->PileClock() : 0;
    // Taken anew at each listing, so a pooled pile does not keep its old place in the order.
    mListingOrder = factory ? factory->NextPileListing() : 0;
}

// Falls back to the floor's factory when no listing factory is set or it is gone.
BaseFactory* BaseFloorCash::ListingFactory() const {
    if (BaseFactory* factory = mListedBy.Get()) return factory;
    BaseFloor* floor = _mBaseFloor.Get();
    return floor ? floor->mBaseFactory() : nullptr;
}

float BaseFloorCash::LyingTime() const {
    const BaseFactory* factory = mListedBy.Get();
    // A clock at 130 and a drop at 100 give 30 seconds. Subtracting as doubles before narrowing
    // keeps small differences exact when the clock is large.
    return factory ? static_cast<float>(factory->PileClock() - mDroppedAt) : 0.f;
}

void BaseFloorCash::TakeCash() {
    if (mIsRecyling) {
        engine::LogInfo("BaseFloorCash taked");
        return;
    }
    // Marked first: crediting coins sends messages, and nothing they start may pay this pile again.
    mIsRecyling = true;
    SoundMgr::Play(SoundNames::CashPickup);
    Wallet::AddCoin(mCashAmount);
    BaseFloor* floor = _mBaseFloor.Get();
    if (BaseFactory* factory = floor ? floor->mBaseFactory() : nullptr)
        factory->ShowEarn(transform()->position(), mCashAmount);
    mStart = transform()->position();
    // Without a counter position the pile's own position is the target, so it stays put until the
    // flight time runs out.
    mEnd = CoinCounterPos(mStart);
    if (BaseFactory* factory = mListedBy.Get()) factory->StartFlight(this);
}

void BaseFloorCash::LogicUpdate() {
    if (!mIsRecyling) return;
    // Aimed again every frame, as the counter's world position can change; the last target serves
    // if none is available.
    mEnd = CoinCounterPos(mEnd);
    mPassTime += engine::Time::deltaTime();
    const float flyTime = ResConfig::DefaultOrBuiltIn().FlyCoinTime;
    // With a flight time of 0.5 s, 0.25 s passed gives t = 0.5, halfway. A time of zero or less
    // ends the flight at once instead of dividing by it.
    const float t = flyTime > 0 ? mPassTime / flyTime : 1.0f;
    if (t >= 1) {
        ClearData();
        return;
    }
    transform()->SetPosition(mStart + (mEnd - mStart) * t);
}

void BaseFloorCash::ClearData() {
    // Looked up before recycling, so the notice below does not depend on the pile's references
    // once it is back in the pool.
    BaseFactory* factory = ListingFactory();
    ObjectPool::Instance().Recycle(gameObject());
    if (factory) factory->ClearCash(this);
}
