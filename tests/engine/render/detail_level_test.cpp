/*
 * Checks the two steps that pick a mesh's level of detail: a bounding sphere and a camera give a
 * radius in pixels, and that radius with a tolerance gives a level. The expected values are worked
 * out from the numbers set in View, so a change there must be carried into the first test's table.
 */
#include "engine/render/DetailLevel.h"

#include "engine/render/MeshData.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace engine;

CameraView View(bool orthographic) {
    CameraView c;
    c.position = {0, 0, 0};
    c.rotation = Quaternion(1, 0, 0, 0);  // looking along +z
    c.lens.orthographic = orthographic;
    c.lens.fieldOfView = 60;
    c.lens.orthographicSize = 10;
    c.lens.nearClipPlane = 0.3f;
    c.pixelWidth = 540;
    c.pixelHeight = 960;
    return c;
}

TEST(DetailLevel, ASpheresPixelRadiusFollowsItsDistanceOrTheOrthographicSize) {
    const float tanHalf = std::tan(30.f * math::Deg2Rad);
    // Expected sizes are radius / (depth x tanHalf) x 480, half the image height. Ahead, that is 1
    // / (9 x 0.577) x 480, about 92.4 pixels. The sphere through the near plane would have depth
    // -0.5, so the near distance 0.3 stands in. Orthographic size 10 gives 1 / 10 x 480 = 48 at
    // any depth.
    struct Case {
        const char* what;
        bool orthographic;
        BoundingSphere sphere;
        float pixels;
    } cases[] = {
        // The nearest point of the sphere sets the size: depth 10 - 1.
        {"ahead", false, {{0, 0, 10}, 1}, 1 / (9 * tanHalf) * 480},
        {"twice as far", false, {{0, 0, 19}, 1}, 1 / (18 * tanHalf) * 480},
        {"off the axis, same depth", false, {{5, 3, 10}, 1}, 1 / (9 * tanHalf) * 480},
        {"through the near plane", false, {{0, 0, 0.5f}, 1}, 1 / (0.3f * tanHalf) * 480},
        {"orthographic, near", true, {{0, 0, 2}, 1}, 48},
        {"orthographic, far", true, {{0, 0, 200}, 1}, 48},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(PixelRadius(View(c.orthographic), c.sphere), c.pixels, c.pixels * 1e-4f)
            << c.what;
}

TEST(DetailLevel, TheCoarsestLevelWhoseOutlineStaysWithinTheToleranceIsChosen) {
    constexpr float kPi = 3.14159265358979f;
    // The middle of a polygon's edge lies this far inside the circle it approximates; 16 segments
    // at radius 100 miss by about 1.9 pixels.
    auto error = [&](float radius, int level) {
        return radius * (1 - std::cos(kPi / static_cast<float>(PrimitiveSegments(level))));
    };
    for (float tolerance : {kScreenDetailTolerance, kShadowDetailTolerance})
        for (float radius : {0.f, 1.f, 5.f, 9.f, 10.f, 20.f, 38.f, 40.f, 80.f, 150.f, 5000.f}) {
            SCOPED_TRACE(testing::Message() << radius << " px, tolerance " << tolerance);
            const int level = DetailLevelFor(radius, tolerance, kPrimitiveDetailLevels);
            ASSERT_GE(level, 0);
            ASSERT_LT(level, kPrimitiveDetailLevels);
            // Level 0 is exempt, since nothing finer exists when even it misses the tolerance.
            if (level > 0) {
                EXPECT_LE(error(radius, level), tolerance);
            }
            // The next coarser level must break the tolerance, or the choice was finer than
            // needed.
            if (level + 1 < kPrimitiveDetailLevels) {
                EXPECT_GT(error(radius, level + 1), tolerance);
            }
        }
    EXPECT_EQ(DetailLevelFor(2, kScreenDetailTolerance, kPrimitiveDetailLevels),
              kPrimitiveDetailLevels - 1);
    EXPECT_EQ(DetailLevelFor(500, kScreenDetailTolerance, kPrimitiveDetailLevels), 0);
    // A shape with one level has nothing coarser.
    EXPECT_EQ(DetailLevelFor(1, kScreenDetailTolerance, 1), 0);
}

}  // namespace
