#pragma once
// The floating "+amount" text shown where coins were earned; gives itself back after 2 s.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"

class BaseFactory;

class FxEarnProxy : public engine::Component {
    GS_COMPONENT(FxEarnProxy)
public:
    static constexpr float SHOW_SECONDS = 2.0f;

    engine::Ref<engine::Text> txtEarn;
    BaseFactory* mBaseFactory() const { return _mBaseFactory.Get(); }

    void SetData(double gain, BaseFactory* factory);
    void ClearData();

protected:
    void Awake() override;

private:
    engine::Ref<BaseFactory> _mBaseFactory;
    engine::TweenHandle mHideTimer;
};
