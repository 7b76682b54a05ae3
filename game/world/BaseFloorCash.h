#pragma once
// A bundle of banknotes a robot leaves after watching a floor. The avatar picks it up by walking
// into it: the coins are credited at once and the bundle flies to the coin counter on screen.
// Piles are never merged and may lie about by the thousand, so a lying pile costs nothing per
// frame: how long it has lain is read off its factory's clock, and only a flying pile is updated.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

#include <cstdint>

class BaseFactory;
class BaseFloor;
class Robot;

class BaseFloorCash : public engine::Component {
    GS_COMPONENT(BaseFloorCash)
public:
    BaseFloor* mBaseFloor() const { return _mBaseFloor.Get(); }
    double mCashAmount = 0;
    bool mIsRecyling = false;
    engine::Vector3 mStart{0};
    engine::Vector3 mEnd{0};
    float mPassTime = 0;

    /// Takes the floor's current unit price; the pile lies at the robot's feet (or, without a
    /// robot, where it already is).
    void SetData(Robot* robot, BaseFloor* floor);
    /// The factory that lists the pile (BaseFactory::GenCash): its clock dates the drop, its
    /// frame flies the pile once taken, and it is told when the flight ends.
    void SetListedBy(BaseFactory* factory);
    /// Pays once: a pile already flying pays nothing more.
    void TakeCash();
    /// The flight of a taken pile; a lying pile has nothing to do.
    void LogicUpdate();
    void ClearData();

    /// Seconds the pile has lain on the floor, for the cash magnet (its factory's clock).
    float LyingTime() const;
    /// Order of listing: piles listed later have larger numbers.
    uint64_t ListingOrder() const { return mListingOrder; }

private:
    BaseFactory* ListingFactory() const;

    engine::Ref<BaseFloor> _mBaseFloor;
    engine::Ref<BaseFactory> mListedBy;
    double mDroppedAt = 0;  // the listing factory's pile clock at the drop
    uint64_t mListingOrder = 0;
};
