/*
 * Shows a gain for a fixed time: SetData fills the text and starts the timer, and ClearData
 * recycles the object and then tells the factory.
 */
#include "game/world/FxEarnProxy.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "framework/core/Util.h"
#include "framework/data/ObjectPool.h"
#include "game/world/BaseFactory.h"

void FxEarnProxy::Awake() {
    if (engine::Transform* child = transform()->Find("Text (TMP)"))
        txtEarn = child->gameObject()->GetComponent<engine::Text>();
}

void FxEarnProxy::SetData(double gain, BaseFactory* factory) {
    _mBaseFactory = factory;
    if (!txtEarn) Awake();
    if (engine::Text* text = txtEarn.Get()) text->SetText("+" + Util::ShortStr(gain, true));
    gameObject()->SetActive(true);
    // Without this, a second SetData within 2 s would be cut short by the first call's timer.
    mHideTimer.Kill();
    engine::Ref<FxEarnProxy> self(this);
    mHideTimer = engine::Tweens::Delay(SHOW_SECONDS, [self] {
                     if (self) self->ClearData();
                 }).SetTarget(this);
}

void FxEarnProxy::ClearData() {
    mHideTimer.Kill();
    ObjectPool::Instance().Recycle(gameObject());
    // The factory is taken out and the reference reset first, so HideEarn finds this proxy already
    // unbound.
    BaseFactory* factory = _mBaseFactory.Get();
    _mBaseFactory.Reset();
    if (factory) factory->HideEarn(this);
}
