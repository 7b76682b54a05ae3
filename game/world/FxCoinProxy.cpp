/*
 * Flies one pooled interface icon in two tweened legs: a decelerating burst to a random point on a
 * circle, then an accelerating flight to the target. SetData dresses the object and Spawn starts
 * the burst, whose completion calls Collect; the second leg ends in ClearData, which recycles the
 * object. Both legs share one tween handle, and canCollect guards the step between them.
 */
#include "game/world/FxCoinProxy.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/tween/Tweens.h"
#include "framework/core/Util.h"
#include "framework/data/ObjectPool.h"

#include <algorithm>

namespace {
// The burst lasts half a second per unit of its length.
constexpr float kBurstSecondsPerUnit = 0.5f;
}  // namespace

void FxCoinProxy::SetData(const std::string& icon) {
    if (engine::Transform* child = transform()->Find(IconChild))
        imgCoin = child->gameObject()->GetComponent<engine::UIImage>();
    if (imgCoin) Util::SetSprite(imgCoin.Get(), icon, IconAtlas, false);
    // A recycled object may carry state from its last use, so collecting stays barred until the
    // new burst ends.
    canCollect = false;
    gameObject()->SetActive(true);
}

float FxCoinProxy::TravelTime(const engine::Vector3& from, const engine::Vector3& to,
                              float unitsPerSecond) const {
    // A zero speed or unit length would divide by zero, so the leg takes no time instead. With 192
    // pixels per unit, 1920 pixels at speed 5 is 10 units, or 2 seconds.
    if (unitsPerSecond <= 0 || unitLength <= 0) return 0;
    return glm::length(to - from) / unitLength / unitsPerSecond;
}

void FxCoinProxy::Spawn(const engine::Vector3& start, const engine::Vector3& target, float radius,
                        float size) {
    tweener.Kill();
    transform()->SetLocalPosition(start);
    spawnPos = start;
    targetPos = target;
    transform()->SetLocalScale(engine::Vector3(size));
    const float degrees = static_cast<float>(Util::RangeWithMax(0, 360));
    flyPos =
        Util::GetRotPos(start + engine::Vector3(0, radius * unitLength, 0), start, degrees, false);
    engine::Ref<FxCoinProxy> self(this);
    // The rate is 1 / 0.5 = 2 units per second, so a radius of 1 bursts for half a second.
    tweener = engine::Tweens::LocalMove(transform(), flyPos,
                                        TravelTime(start, flyPos, 1 / kBurstSecondsPerUnit))
                  .SetEase(engine::Ease::OutQuad)
                  .OnComplete([self] {
                      if (!self) return;
                      self->canCollect = true;
                      self->Collect();
                  });
}

void FxCoinProxy::Collect() {
    if (!canCollect) return;
    // Spending the flag here keeps a pointer that enters during the flight from restarting it.
    canCollect = false;
    tweener.Kill();
    engine::Ref<FxCoinProxy> self(this);
    const engine::Vector3 from = transform()->localPosition();
    tweener = engine::Tweens::LocalMove(transform(), targetPos, TravelTime(from, targetPos, speed))
                  .SetEase(engine::Ease::InQuad)
                  .OnComplete([self] {
                      if (self) self->ClearData();
                  });
}

void FxCoinProxy::ClearData() {
    tweener.Kill();
    canCollect = false;
    ObjectPool::Instance().Recycle(gameObject());
}

const engine::ComponentFields& FxCoinProxy::Fields() {
    static const engine::ComponentFields table{GS_FIELDS(FxCoinProxy, speed, unitLength)};
    return table;
}
