/*
 * Sets the object's height from a sine of game time around the position stored in Awake, so
 * offsets never add up.
 */
#include "game/world/Bobber.h"

#include "engine/core/Time.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Transform.h"

#include <cmath>

void Bobber::Awake() {
    mBase = transform()->localPosition();
}

void Bobber::Update() {
    // A period of zero or less leaves the object still and avoids the division.
    if (period <= 0) return;
    // At time 0 a phase of 0.25 gives a quarter cycle, where the sine is 1 and the object is a
    // full height up.
    double cycles = engine::Time::timeAsDouble() / period + phase;
    float offset = height * static_cast<float>(std::sin(cycles * 2.0 * 3.14159265358979));
    transform()->SetLocalPosition(mBase + engine::Vector3(0, offset, 0));
}

const engine::ComponentFields& Bobber::Fields() {
    static const engine::ComponentFields table{GS_FIELDS(Bobber, height, period, phase)};
    return table;
}
