/*
 * Moves a pooled banknote by its own clock. SetDataV1 or SetDataV2 restarts the clock and hides
 * the visual; Update then waits out the delay, shows the note and places it by the elapsed share
 * of the flight time, until it recycles the object.
 */
#include "game/world/FxCashProxy.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "framework/core/Util.h"
#include "framework/data/ObjectPool.h"

void FxCashProxy::Place(const engine::Vector3& start, const engine::Vector3& end, float flyTime,
                        float delay) {
    mPassTime = 0;
    mInterval = flyTime;
    mStart = start;
    mEnd = end;
    mDelayTime = delay;
    transform()->SetPosition(start);
    ShowVisual(false);
}

void FxCashProxy::SetDataV1(const engine::Vector3& start, const engine::Vector3& end, float height,
                            float flyTime, float delay) {
    Place(start, end, flyTime, delay);
    // The control point is lifted by 80 to 120 percent of height, so notes sent together take
    // different arcs: height 2 gives 1.6 to 2.4 above the midpoint.
    mCenter =
        (start + end) * 0.5f + engine::math::Up() * (height * engine::Random::Range(0.8f, 1.2f));
    mFlyType = FlyType::V1;
}

void FxCashProxy::SetDataV2(const engine::Vector3& start, const engine::Vector3& end, float flyTime,
                            float delay) {
    Place(start, end, flyTime, delay);
    mFlyType = FlyType::V2;
}

// Switches the first child, not this object, which stays active so that Update can count down the
// delay.
void FxCashProxy::ShowVisual(bool show) const {
    if (transform()->childCount() == 0) return;
    engine::GameObject* visual = transform()->GetChild(0)->gameObject();
    if (visual->activeSelf() != show) visual->SetActive(show);
}

void FxCashProxy::Update() {
    mPassTime += engine::Time::deltaTime();
    if (mPassTime <= mDelayTime) return;
    ShowVisual(true);
    const float e = mPassTime - mDelayTime;
    if (e > mInterval) {
        ObjectPool::Instance().Recycle(gameObject());
        return;
    }
    // With a delay of 0.1 and a flight of 0.2, a pass time of 0.2 gives e = 0.1 and u = 0.5,
    // halfway.
    const float u = mInterval > 0 ? e / mInterval : 1.0f;
    if (mFlyType == FlyType::V1)
        transform()->SetPosition(Util::GetBezierPoint(mStart, mEnd, mCenter, u));
    else
        transform()->SetPosition(mStart + (mEnd - mStart) * u);
}
