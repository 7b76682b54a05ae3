#pragma once
// A bundle of banknotes a robot leaves after watching a floor. The avatar picks it up by walking
// into it: the coins are credited at once and the bundle flies to the coin counter on screen.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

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
    /// Seconds the pile has lain on the floor, for the cash magnet.
    float mLyingTime = 0;

    /// Takes the floor's current unit price; the pile lies at the robot's feet (or, without a
    /// robot, where it already is).
    void SetData(Robot* robot, BaseFloor* floor);
    /// Pays once: a pile already flying pays nothing more.
    void TakeCash();
    void LogicUpdate();
    void ClearData();

private:
    engine::Ref<BaseFloor> _mBaseFloor;
};
