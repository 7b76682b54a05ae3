/*
 * Advances its own set of angles each frame, starting from the pose found on the first update, and
 * writes them back.
 */
#include "game/world/RotateProxy.h"

#include "engine/core/Time.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Transform.h"

#include <cmath>

void RotateProxy::Update() {
    if (!mStarted) {
        mStarted = true;
        mAngles = transform()->localEulerAngles();
    }
    mAngles += speed * engine::Time::deltaTime();
    // 370 becomes 10 and -370 becomes -10, so long spins keep their float precision.
    for (int i = 0; i < 3; ++i) mAngles[i] = std::fmod(mAngles[i], 360.f);
    transform()->SetLocalEulerAngles(mAngles);
}

const engine::ComponentFields& RotateProxy::Fields() {
    static const engine::ComponentFields table{GS_FIELDS(RotateProxy, speed)};
    return table;
}
