#pragma once
// A timed effect: shown by SetData, given back to the pool 2 s later.
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

class WaterProxy : public engine::Component {
    GS_COMPONENT(WaterProxy)
public:
    static constexpr float SHOW_SECONDS = 2.0f;

    void SetData();
    void ClearData();

private:
    engine::TweenHandle mHideTimer;
};
