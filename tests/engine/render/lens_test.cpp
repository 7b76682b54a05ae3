#include "engine/render/Lens.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using namespace engine;

CameraView View(bool orthographic) {
    CameraView c;
    c.position = {2, 5, -7};
    c.rotation = math::Euler({30, 20, 0});
    c.lens.orthographic = orthographic;
    c.lens.fieldOfView = 60;
    c.lens.orthographicSize = 4;
    c.pixelWidth = 540;
    c.pixelHeight = 960;
    return c;
}

TEST(CameraView, ScreenAndWorldPointsConvertBothWays) {
    for (bool orthographic : {false, true}) {
        SCOPED_TRACE(orthographic ? "orthographic" : "perspective");
        CameraView c = View(orthographic);
        // The screen centre at depth d lies d along the camera's forward axis.
        Vector3 centre = c.ScreenToWorldPoint({270, 480, 10});
        Vector3 expected = c.position + c.rotation * Vector3(0, 0, 10);
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(centre[i], expected[i], 1e-4f);
        for (Vector3 screen : {Vector3(0, 0, 3), Vector3(540, 960, 25), Vector3(100, 700, 0.5f)}) {
            Vector3 back = c.WorldToScreenPoint(c.ScreenToWorldPoint(screen));
            for (int i = 0; i < 3; ++i) EXPECT_NEAR(back[i], screen[i], 2e-3f * (1 + screen[i]));
        }
    }
}

TEST(CameraView, TheLensSetsHowMuchTheTopEdgeSees) {
    CameraView c = View(false);
    c.rotation = Quaternion(1, 0, 0, 0);
    // Top edge at depth 10: 10 tan 30° above the axis; orthographic: the size, at any depth.
    EXPECT_NEAR(c.ScreenToWorldPoint({270, 960, 10}).y - c.position.y, 10 * std::tan(0.5235988f),
                1e-4f);
    c.lens.orthographic = true;
    EXPECT_NEAR(c.ScreenToWorldPoint({270, 960, 10}).y - c.position.y, 4, 1e-5f);
    EXPECT_NEAR(c.ScreenToWorldPoint({540, 480, 1}).x - c.position.x, 4 * 540.f / 960.f, 1e-5f);
    // Left-handed: a point ahead and to the right lands right of the centre.
    c.lens.orthographic = false;
    Vector3 s = c.WorldToScreenPoint(c.position + Vector3(1, 0, 5));
    EXPECT_GT(s.x, 270);
    EXPECT_NEAR(s.z, 5, 1e-5f);
}

// Views asked for again and again are answered from memory: the answer must stay the product of
// the view's own matrices whatever was asked in between, more views than it remembers included.
TEST(CameraView, ViewProjectionIsTheProductOfTheViewsMatricesHoweverViewsAlternate) {
    std::vector<CameraView> views;
    for (int i = 0; i < 6; ++i) {
        CameraView v = View(i % 2 == 1);
        v.position.x += static_cast<float>(i);
        views.push_back(v);
    }
    CameraView tiny = views[0];
    tiny.position.x = std::nextafter(tiny.position.x, 100.f);  // one bit apart
    views.push_back(tiny);
    CameraView wider = views[0];
    wider.pixelWidth = 1080;
    views.push_back(wider);
    for (int round = 0; round < 3; ++round)
        for (const CameraView& v : views)
            EXPECT_EQ(v.ViewProjection(), v.ProjectionMatrix() * v.ViewMatrix());
    EXPECT_NE(views[0].ViewProjection(), tiny.ViewProjection());
}

}  // namespace
