#include "game/world/WaterProxy.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tweens.h"
#include "framework/data/ObjectPool.h"

void WaterProxy::SetData() {
    gameObject()->SetActive(true);
    // Shown again before its time ran out: the new showing gets the full time.
    mHideTimer.Kill();
    engine::Ref<WaterProxy> self(this);
    mHideTimer = engine::Tweens::Delay(SHOW_SECONDS, [self] {
                     if (self) self->ClearData();
                 }).SetTarget(this);
}

void WaterProxy::ClearData() {
    mHideTimer.Kill();
    ObjectPool::Instance().Recycle(gameObject());
}
