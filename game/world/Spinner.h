#pragma once
// Turns its object steadily about a local axis: fans, gears and rotors of the stage machines.
// The turn is applied on top of the pose the template gave, so pooled objects never drift.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentFields.h"

class Spinner : public engine::Component {
    GS_COMPONENT(Spinner)
public:
    float speed = 90;  ///< degrees per second; negative turns the other way
    engine::Vector3 axis{0, 1, 0};

    float angle() const { return mAngle; }
    static const engine::ComponentFields& Fields();

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Quaternion mBase{1, 0, 0, 0};
    float mAngle = 0;
};
