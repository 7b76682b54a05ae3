#pragma once
// Turns taps on the scene into the touch speed that zooms the camera out for a moment. A tap is
// a press and release without a drag; presses on the interface are not taps. The joystick's
// full-screen area is not interface here: a press on it that is released without dragging is a
// tap on the scene, one that drags steers the avatar.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

class UserClicker : public engine::Component {
    GS_COMPONENT(UserClicker)
protected:
    void Update() override;

private:
    /// Nothing of the interface is under the pointer but the joystick's area.
    static bool PointerOnScene();
    void OnSceneTap();

    bool mPressOnScene = false;
    engine::Vector2 mPressPosition{0, 0};
};
