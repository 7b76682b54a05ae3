#pragma once
// The camera manager's arithmetic as pure functions: the lens that keeps the framing of the
// reference screen on other aspect ratios, and screen-to-world projection.
#include "engine/core/Math.h"
#include "game/world/CameraRig.h"

namespace Vornex::Mgrs::CameraMath {

/// Height / width of the screen the scene is framed for (not exactly 16:9 = 1.7778).
inline constexpr float kReferenceRatio = 1.778667f;
/// Field of view of the perspective lens at the reference ratio and on wider screens.
inline constexpr float kBaseFieldOfView = 60.f;

/// Orthographic size for a screen of ratio (height / width): the base size scaled with the
/// ratio, so the visible width stays that of the reference screen, times the zoom factor.
float OrthographicSize(float ratio, float baseSize, float zoom);
/// Perspective field of view for a screen of ratio: 60° up to the reference ratio; on taller
/// screens widened so the horizontal view stays that of a 60° lens on the reference screen.
float FieldOfView(float ratio);

/// The world point seen at screen pixel `screen` (origin top-left, y down) at `depth` in front
/// of a camera at `position` looking along its +z with `rotation`.
engine::Vector3 ScreenToWorldPoint(const engine::Vector3& position,
                                   const engine::Quaternion& rotation, const CameraLens& lens,
                                   int screenWidth, int screenHeight, engine::Vector2 screen,
                                   float depth);

}  // namespace Vornex::Mgrs::CameraMath
