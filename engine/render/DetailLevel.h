#pragma once
// Which level of detail a round mesh needs in a view: the coarsest one whose outline, at the size
// the mesh shows on the target, stays within a tolerance of the true curve. The same rule serves
// the screen (pixels) and the shadow texture (texels), so small or far parts cost few triangles
// and a part close to the camera keeps its full roundness.
#include "engine/render/Lens.h"
#include "engine/render/Visibility.h"

namespace engine {

/// Outline error allowed on the screen, in pixels: below what a player can tell on a phone.
constexpr float kScreenDetailTolerance = 0.75f;
/// Outline error allowed in the shadow texture, in texels: the shadow's soft edge spreads over
/// more than that.
constexpr float kShadowDetailTolerance = 2.0f;

/// The radius, in the view's pixels, of a sphere seen through it: by its distance in front of a
/// perspective camera (at least the near plane), or by the orthographic size.
float PixelRadius(const CameraView& view, const BoundingSphere& sphere);

/// The coarsest level (0 the finest, up to `levels` - 1) of a shape lathed with
/// `PrimitiveSegments(level)` segments whose outline strays at most `tolerance` pixels from the
/// circle of `pixelRadius`.
int DetailLevelFor(float pixelRadius, float tolerance, int levels);

}  // namespace engine
