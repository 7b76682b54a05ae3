#include "game/world/CameraMath.h"

#include <cmath>

namespace Vornex::Mgrs::CameraMath {

float OrthographicSize(float ratio, float baseSize, float zoom) {
    return ratio / kReferenceRatio * baseSize * zoom;
}

float FieldOfView(float ratio) {
    if (ratio < kReferenceRatio) return kBaseFieldOfView;
    float halfTan = std::tan(kBaseFieldOfView * 0.5f * engine::math::Deg2Rad);
    return 2.f * std::atan(ratio / kReferenceRatio * halfTan) * engine::math::Rad2Deg;
}

engine::Vector3 ScreenToWorldPoint(const engine::Vector3& position,
                                   const engine::Quaternion& rotation, const CameraLens& lens,
                                   int screenWidth, int screenHeight, engine::Vector2 screen,
                                   float depth) {
    float w = static_cast<float>(screenWidth > 0 ? screenWidth : 1);
    float h = static_cast<float>(screenHeight > 0 ? screenHeight : 1);
    // Normalised device coordinates, y up.
    float nx = 2.f * screen.x / w - 1.f;
    float ny = 1.f - 2.f * screen.y / h;
    float halfHeight = lens.orthographic
                           ? lens.orthographicSize
                           : depth * std::tan(lens.fieldOfView * 0.5f * engine::math::Deg2Rad);
    float halfWidth = halfHeight * (w / h);
    engine::Vector3 local(nx * halfWidth, ny * halfHeight, depth);
    return position + rotation * local;
}

}  // namespace Vornex::Mgrs::CameraMath
