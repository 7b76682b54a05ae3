/*
 * Checks how anchors, pivot, size delta and anchored position turn into canvas rectangles, and how
 * these map to screen pixels and back. Objects are built under a canvas from MakeCanvas, and their
 * rectangles are read directly, without running a frame in between. Canvas space has its origin at
 * the lower left with y upwards, while screen space starts at the top left with y downwards, so
 * conversions between them flip y as well as scale.
 */
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "support/UiBuilder.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;
using testsupport::MakeCanvas;
using testsupport::MakeRect;
using testsupport::RectLayout;

class RectTransformTest : public testsupport::UiFixture {};

// Compares with a tolerance because the rectangles come from float arithmetic; the label tells
// which table row or element failed.
void ExpectRect(const Rect& actual, const Rect& expected, const std::string& label) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << label;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << label;
    EXPECT_NEAR(actual.width, expected.width, 1e-3f) << label;
    EXPECT_NEAR(actual.height, expected.height, 1e-3f) << label;
}

TEST_F(RectTransformTest, PlacesChildrenByAnchorsPivotSizeAndPosition) {
    struct Case {
        const char* name;
        RectLayout layout;
        Rect expected;  // canvas space, inside a 400 x 200 parent whose lower-left is (340, 860)
    };
    // For a point anchor, the corner is anchor point + position - pivot * size. In "centred,
    // moved" that is (540, 960) + (10, -20) - (50, 25) = (500, 915). When the anchors are apart,
    // the size is their distance plus the size delta, so an inset of 10 on both sides is a delta
    // of -20: 400 - 20 = 380.
    const Case cases[] = {
        {"centred",
         {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {0, 0}},
         {490, 935, 100, 50}},
        {"centred, moved",
         {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {10, -20}},
         {500, 915, 100, 50}},
        {"top-left corner, pivot top-left",
         {{0, 1}, {0, 1}, {0, 1}, {80, 40}, {0, 0}},
         {340, 1020, 80, 40}},
        {"bottom-right corner, pivot bottom-right",
         {{1, 0}, {1, 0}, {1, 0}, {80, 40}, {-5, 5}},
         {655, 865, 80, 40}},
        {"stretched over the parent",
         {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}},
         {340, 860, 400, 200}},
        {"stretched with a 10 inset",
         {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -20}, {0, 0}},
         {350, 870, 380, 180}},
        {"stretched horizontally along the top",
         {{0, 1}, {1, 1}, {0.5f, 1}, {0, 30}, {0, 0}},
         {340, 1030, 400, 30}},
        {"pivot outside the rectangle",
         {{0.5f, 0.5f}, {0.5f, 0.5f}, {2, 0}, {50, 50}, {0, 0}},
         {440, 960, 50, 50}},
    };
    GameObject* canvas = MakeCanvas();
    GameObject* parent =
        MakeRect("Parent", canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 200}, {0, 0}});
    for (const Case& c : cases) {
        GameObject* child = MakeRect(c.name, parent, c.layout);
        ExpectRect(child->GetComponent<RectTransform>()->CanvasRect(), c.expected, c.name);
    }
}

TEST_F(RectTransformTest, ScaleOfTheTransformScalesAroundThePivotAndReachesTheChildren) {
    GameObject* canvas = MakeCanvas();
    GameObject* window =
        MakeRect("Window", canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 200}, {0, 0}});
    GameObject* corner = MakeRect("Corner", window, {{1, 1}, {1, 1}, {1, 1}, {40, 20}, {0, 0}});
    // The window's pivot at (540, 960) stays put while 400 x 200 shrinks to 200 x 100. The
    // corner's pivot follows the window's upper-right corner to (640, 1010), and its 40 x 20
    // becomes 20 x 10.
    window->transform()->SetLocalScale({0.5f, 0.5f, 1});
    ExpectRect(window->GetComponent<RectTransform>()->CanvasRect(), {440, 910, 200, 100}, "window");
    ExpectRect(corner->GetComponent<RectTransform>()->CanvasRect(), {620, 1000, 20, 10}, "corner");
    // The rectangle in the element's own units does not change with scale.
    EXPECT_EQ(window->GetComponent<RectTransform>()->rect(), Rect(-200, -100, 400, 200));
    // Screen points (540 x 960: half the reference) to local units and the pivot's screen spot.
    auto* cornerRt = corner->GetComponent<RectTransform>();
    // Flipping y gives 1920 - 1010 = 910, and halving gives the screen point (320, 455).
    EXPECT_EQ(cornerRt->ScreenPosition(), Vector2(640, 1920 - 1010) * 0.5f);
    // The pivot is the origin of local units, and moving down the screen makes local y negative.
    EXPECT_EQ(cornerRt->ScreenToLocalPoint(cornerRt->ScreenPosition() + Vector2(5, 5)),
              Vector2(20, -20))
        << "5 px is 10 canvas units, 20 of the corner's half-scaled units";
}

TEST_F(RectTransformTest, TheRootCanvasCoversTheScreenAtTheReferenceScale) {
    struct Case {
        int width, height;
        float scale;
        Vector2 canvasSize;
    };
    // The smaller of the two ratios to 1080 x 1920 sets the scale, and the other side gains canvas
    // units. For 1440 x 1920 the ratios are 1.33 and 1, so the scale is 1 and the canvas is 1440
    // wide.
    for (Case c : {Case{1080, 1920, 1, {1080, 1920}}, Case{540, 960, 0.5f, {1080, 1920}},
                   Case{1080, 2400, 1, {1080, 2400}}, Case{1440, 1920, 1, {1440, 1920}}}) {
        engine::Screen::SetSize(c.width, c.height);
        EXPECT_FLOAT_EQ(Canvas::ScaleFactor(), c.scale) << c.width << "x" << c.height;
        EXPECT_EQ(Canvas::CanvasSize(), c.canvasSize) << c.width << "x" << c.height;
        GameObject* canvas = MakeCanvas();
        GameObject* full = MakeRect("Full", canvas, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
        ExpectRect(full->GetComponent<RectTransform>()->CanvasRect(),
                   {0, 0, c.canvasSize.x, c.canvasSize.y}, "full");
        // Screen pixels have their origin at the top-left corner.
        EXPECT_EQ(Canvas::CanvasToScreen({0, 0}), Vector2(0, static_cast<float>(c.height)));
        EXPECT_EQ(Canvas::ScreenToCanvas({0, 0}), Vector2(0, c.canvasSize.y));
        DestroyImmediate(canvas);
    }
}

TEST_F(RectTransformTest, SizeWithCurrentAnchorsAndAnchoredPositionFollowTheTransform) {
    GameObject* canvas = MakeCanvas();
    GameObject* parent =
        MakeRect("Parent", canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 200}, {0, 0}});
    GameObject* bar = MakeRect("Bar", parent, {{0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {0, 0}});
    auto* rt = bar->GetComponent<RectTransform>();
    // The anchors already span the parent's 400, so a width of 300 is stored as a delta of 300 -
    // 400 = -100.
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 300);
    EXPECT_FLOAT_EQ(rt->sizeDelta().x, -100);
    EXPECT_FLOAT_EQ(rt->rect().width, 300);
    bar->transform()->SetLocalPosition({7, 8, 0});  // a tween moving the object moves the rect
    EXPECT_EQ(rt->anchoredPosition(), Vector2(7, 8));
}

}  // namespace
