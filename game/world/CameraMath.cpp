/*
 * Computes lens sizes and screen projection without keeping any state.
 */
#include "game/world/CameraMath.h"

#include <algorithm>
#include <cmath>

namespace Vornex::Mgrs::CameraMath {

// A ratio of 2 with base size 10 and zoom 1 gives about 11.24.
float OrthographicSize(float ratio, float baseSize, float zoom) {
    return ratio / kReferenceRatio * baseSize * zoom;
}

float FieldOfView(float ratio) {
    if (ratio < kReferenceRatio) return kBaseFieldOfView;
    // The tangent, not the angle, is proportional to the visible height, so it is what gets
    // scaled: a ratio of 2 gives about 66 degrees.
    float halfTan = std::tan(kBaseFieldOfView * 0.5f * engine::math::Deg2Rad);
    return 2.f * std::atan(ratio / kReferenceRatio * halfTan) * engine::math::Rad2Deg;
}

engine::Vector3 ScreenToWorldPoint(const engine::Vector3& position,
                                   const engine::Quaternion& rotation, const CameraLens& lens,
                                   int screenWidth, int screenHeight, engine::Vector2 screen,
                                   float depth) {
    // The size is held to at least one pixel, so a zero-sized window cannot bring a zero dimension
    // into the projection.
    engine::CameraView view{position, rotation, lens, std::max(screenWidth, 1),
                            std::max(screenHeight, 1)};
    // The camera's screen space has its origin at the bottom-left corner.
    return view.ScreenToWorldPoint(
        {screen.x, static_cast<float>(view.pixelHeight) - screen.y, depth});
}

}  // namespace Vornex::Mgrs::CameraMath
