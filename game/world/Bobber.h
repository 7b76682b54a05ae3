#pragma once
// Moves its object gently up and down around the position the template gave: pistons, glowing
// cores, smoke puffs. Driven by game time, so the same run looks the same.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentFields.h"

class Bobber : public engine::Component {
    GS_COMPONENT(Bobber)
public:
    float height = 0.2f;  ///< half the travel, in local units
    float period = 2;     ///< seconds per up-and-down
    float phase = 0;      ///< fraction of a period to start at

    static const engine::ComponentFields& Fields();

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Vector3 mBase{0, 0, 0};
};
