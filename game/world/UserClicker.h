#pragma once
// Turns presses on the scene into taps that speed up the camera's touch zoom; presses on the
// interface are not taps.
#include "engine/scene/Component.h"

class UserClicker : public engine::Component {
    GS_COMPONENT(UserClicker)
protected:
    void Update() override;

private:
    void OnSceneTap();
};
