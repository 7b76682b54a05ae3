#pragma once
// One flying banknote of the spending effect: waits its delay, then flies from the start to the
// end (curved or straight) in the flight time and goes back to the pool.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

enum class FlyType : int { V1 = 0, V2 = 1 };

class FxCashProxy : public engine::Component {
    GS_COMPONENT(FxCashProxy)
public:
    engine::Vector3 mStart{0};
    engine::Vector3 mEnd{0};
    engine::Vector3 mCenter{0};
    float mInterval = 0.2f;
    float mPassTime = 0;
    float mDelayTime = 0;
    FlyType mFlyType = FlyType::V2;

    void SetDataV1(const engine::Vector3& start, const engine::Vector3& end, float height,
                   float flyTime, float delay);
    void SetDataV2(const engine::Vector3& start, const engine::Vector3& end, float flyTime,
                   float delay);

protected:
    void Update() override;

private:
    void Place(const engine::Vector3& start, const engine::Vector3& end, float flyTime,
               float delay);
    void ShowVisual(bool show) const;
};
