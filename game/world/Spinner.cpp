/*
 * Keeps one running angle and rebuilds the rotation each frame from the pose saved in Awake.
 */
#include "game/world/Spinner.h"

#include "engine/core/Time.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Transform.h"

#include <cmath>

void Spinner::Awake() {
    mBase = transform()->localRotation();
}

void Spinner::Update() {
    mAngle = std::fmod(mAngle + speed * engine::Time::deltaTime(), 360.f);
    float length = glm::length(axis);
    // A zero axis cannot be normalised, so the pose stays put while the angle still advances.
    if (length <= 1e-6f) return;
    transform()->SetLocalRotation(mBase *
                                  glm::angleAxis(mAngle * engine::math::Deg2Rad, axis / length));
}

const engine::ComponentFields& Spinner::Fields() {
    static const engine::ComponentFields table{GS_FIELDS(Spinner, speed, axis)};
    return table;
}
