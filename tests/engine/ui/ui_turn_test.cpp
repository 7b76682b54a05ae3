#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "support/UiBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace engine;
using testsupport::MakeCanvas;
using testsupport::MakePanel;
using testsupport::MakeRect;
using testsupport::RectLayout;

class UiTurnTest : public testsupport::UiFixture {};

// A wheel in the middle of the canvas with a slot object filling it and an icon near its rim:
// turning the wheel or the slot carries the icon round the wheel's centre.
TEST_F(UiTurnTest, ChildrenOfATurnedElementGoRoundItsPivot) {
    GameObject* canvas = MakeCanvas();
    GameObject* wheel = MakeRect("Wheel", canvas, {.size = {400, 400}});
    GameObject* slot = MakeRect("Slot", wheel, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    GameObject* icon = MakeRect("Icon", slot, {.size = {40, 20}, .position = {0, 150}});
    const Vector2 centre = Canvas::CanvasSize() * 0.5f;

    struct Case {
        float wheel, slot;  // degrees, counter-clockwise
        Vector2 offset;     // where the icon's centre lands, from the wheel's centre
    } cases[] = {
        {0, 0, {0, 150}},     {90, 0, {-150, 0}},  {0, -90, {150, 0}},
        {-45, -45, {150, 0}}, {180, 0, {0, -150}}, {1080 + 90, 0, {-150, 0}},
    };
    for (const Case& c : cases) {
        wheel->transform()->SetLocalEulerAngles({0, 0, c.wheel});
        slot->transform()->SetLocalEulerAngles({0, 0, c.slot});
        const UIFrame frame = icon->GetComponent<RectTransform>()->Frame();
        const Vector2 at = frame.ToCanvas({0, 0}) - centre;
        EXPECT_NEAR(at.x, c.offset.x, 1e-2f) << c.wheel << " + " << c.slot;
        EXPECT_NEAR(at.y, c.offset.y, 1e-2f) << c.wheel << " + " << c.slot;
        // Back and forth between canvas and local points is exact.
        const Vector2 local = frame.ToLocal(frame.ToCanvas({7, -3}));
        EXPECT_NEAR(local.x, 7, 1e-3f);
        EXPECT_NEAR(local.y, -3, 1e-3f);
    }
}

TEST_F(UiTurnTest, TheBoundsOfATurnedElementHoldItsCornersAndThePointerHitsOnlyItsShape) {
    GameObject* canvas = MakeCanvas();
    GameObject* bar = MakePanel("Bar", canvas, {.size = {400, 40}});
    bar->transform()->SetLocalEulerAngles({0, 0, 90});
    RunFrames(1);
    const Rect bounds = bar->GetComponent<RectTransform>()->Frame().CanvasRect();
    EXPECT_NEAR(bounds.width, 40, 1e-2f);
    EXPECT_NEAR(bounds.height, 400, 1e-2f);

    const Vector2 centre = Canvas::CanvasSize() * 0.5f;
    auto hits = [&](Vector2 offset) {
        auto found = EventSystem::RaycastAll(Screen(centre + offset));
        return std::find(found.begin(), found.end(), bar) != found.end();
    };
    EXPECT_TRUE(hits({0, 180})) << "along the turned bar";
    EXPECT_FALSE(hits({180, 0})) << "where the upright bar would be";

    bar->transform()->SetLocalEulerAngles({0, 0, 45});
    RunFrames(1);
    EXPECT_TRUE(hits({100, 100}));
    EXPECT_FALSE(hits({60, 60 - 60})) << "inside the bounds, outside the bar";
}

}  // namespace
