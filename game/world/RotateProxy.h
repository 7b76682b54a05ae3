#pragma once
// A constant spin: the local Euler angles grow by `speed` degrees per second about x, y and z.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentFields.h"

class RotateProxy : public engine::Component {
    GS_COMPONENT(RotateProxy)
public:
    engine::Vector3 speed{0, 0, 0};

    static const engine::ComponentFields& Fields();

protected:
    void Update() override;

private:
    // Kept here rather than read back from the rotation: Euler angles read back from a
    // quaternion jump at the poles.
    engine::Vector3 mAngles{0, 0, 0};
    bool mStarted = false;
};
