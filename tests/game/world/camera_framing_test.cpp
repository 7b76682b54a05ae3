/*
 * Checks the camera framing by projecting world points back onto the screen. Each test fills a
 * Request, passes it to CameraFraming::Frame() and rebuilds a CameraView from the resulting
 * position, so the checks are made in pixels against the free area instead of repeating the
 * framing maths. Together they cover how far the camera backs away, which goals it gives up, how
 * it follows the focus and where the lower edge of the view stops.
 */
#include "engine/render/Lens.h"
#include "game/world/CameraFraming.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::Vector3;
namespace CameraFraming = Vornex::Mgrs::CameraFraming;

constexpr int kW = 540, kH = 960;
// Given as x, y, width and height from the top left: x runs from 95 to 445, y from 115 to 775, and
// the middle is (270, 445).
const engine::Rect kFree(95, 115, 350, 660);  // the display's free area at 540 x 960

// A request without goals or front points, looking down at 45 degrees. The distance may grow from
// 19 to 47.5; tests change just the fields they are about.
CameraFraming::Request BaseRequest() {
    CameraFraming::Request r;
    r.rotation = engine::math::Euler({45, 0, 0});
    r.lens.fieldOfView = 60;
    r.screenWidth = kW;
    r.screenHeight = kH;
    r.freeArea = kFree;
    r.focus = {1.7f, 0, 3.4f};
    r.baseDistance = 19;
    r.maxDistance = 19 * 2.5f;
    return r;
}

// Screen pixels, top-left origin, of a world point seen from the framed camera.
engine::Vector2 OnScreen(const CameraFraming::Request& r, const CameraFraming::Result& f,
                         const Vector3& p) {
    // Rotation and lens come from the request, as framing decides only where the camera stands.
    engine::CameraView view{f.position, r.rotation, r.lens, r.screenWidth, r.screenHeight};
    Vector3 s = view.WorldToScreenPoint(p);
    // A point behind the camera can still project to plausible pixels, so depth is checked
    // separately.
    EXPECT_GT(s.z, 0) << "in front of the camera";
    // WorldToScreenPoint counts y from the bottom and the free area from the top: 860 on a 960 px
    // screen becomes 100.
    return {s.x, static_cast<float>(r.screenHeight) - s.y};
}

void ExpectInside(const engine::Rect& area, engine::Vector2 p, const char* what) {
    // A hundredth of a pixel for rounding, since a goal that limits the view lies right on the
    // edge.
    constexpr float kSlack = 0.01f;
    EXPECT_GE(p.x, area.xMin() - kSlack) << what;
    EXPECT_LE(p.x, area.xMax() + kSlack) << what;
    EXPECT_GE(p.y, area.yMin() - kSlack) << what;
    EXPECT_LE(p.y, area.yMax() + kSlack) << what;
}

TEST(CameraFraming, KeepsEveryGoalInTheFreeAreaAsCloseAsItCan) {
    struct Case {
        const char* what;
        std::vector<CameraFraming::Goal> goals;
        bool backsAway;
    } cases[] = {
        {"no goals: the designed view, the focus in the middle of the free area", {}, false},
        {"goals near the focus need no more room", {{{{0, 0, 2}, {3, 0, 5}}}}, false},
        {"the gate and a far pad widen the view",
         {{{{6.2f, 0, -3.4f}, {6.2f, 2.8f, -3.4f}}}, {{{-4.5f, 0, 40}}}},
         true},
        {"floors stacked up the plaza",
         {{{{0, 0.35f, 2.75f}}}, {{{4.5f, 0.35f, 32.35f}}}, {{{-4.5f, 0.35f, 46.15f}}}},
         true},
    };
    for (const Case& c : cases) {
        CameraFraming::Request r = BaseRequest();
        r.goals = c.goals;
        CameraFraming::Result f = CameraFraming::Frame(r);
        EXPECT_EQ(f.goalsKept, c.goals.size()) << c.what;
        // Backing away must be clear, beyond 19.5; otherwise the distance has to stay at 19.
        if (c.backsAway)
            EXPECT_GT(f.distance, r.baseDistance + 0.5f) << c.what;
        else
            EXPECT_NEAR(f.distance, r.baseDistance, 1e-3f) << c.what;
        EXPECT_LE(f.distance, r.maxDistance) << c.what;
        ExpectInside(kFree, OnScreen(r, f, r.focus), c.what);
        for (const auto& goal : c.goals)
            for (const Vector3& p : goal.points) ExpectInside(kFree, OnScreen(r, f, p), c.what);
        // Centring is checked without goals only, because goals may push the focus off the middle.
        if (c.goals.empty()) {
            engine::Vector2 focus = OnScreen(r, f, r.focus);
            EXPECT_NEAR(focus.x, kFree.center().x, 0.5f);
            EXPECT_NEAR(focus.y, kFree.center().y, 0.5f);
        }
    }
}

TEST(CameraFraming, AGoalTooFarForTheLongestViewIsGivenUpAndTheRestKept) {
    CameraFraming::Request r = BaseRequest();
    // The unreachable goal stands between two near ones, so the last also shows that giving one up
    // does not end the search.
    r.goals = {{{{6.2f, 0, -3.4f}}}, {{{0, 0, 300}}}, {{{0, 0.35f, 2.75f}}}};
    CameraFraming::Result f = CameraFraming::Frame(r);
    // kept runs parallel to goals; the assertion stops the test before the indexing below could go
    // out of range.
    ASSERT_EQ(f.kept.size(), 3u);
    EXPECT_TRUE(f.kept[0]);
    EXPECT_FALSE(f.kept[1]) << "it would need a camera far beyond the limit";
    EXPECT_TRUE(f.kept[2]);
    EXPECT_EQ(f.goalsKept, 2u);
    EXPECT_LE(f.distance, r.maxDistance);
    ExpectInside(kFree, OnScreen(r, f, {6.2f, 0, -3.4f}), "the gate");
    ExpectInside(kFree, OnScreen(r, f, {0, 0.35f, 2.75f}), "the label");
}

TEST(CameraFraming, FollowsTheFocusWhileTheGoalsLeaveRoom) {
    // Walking along x with the goals fitting easily: the view moves with the focus.
    CameraFraming::Request r = BaseRequest();
    r.goals = {{{{0, 0, 2}}}};
    CameraFraming::Result a = CameraFraming::Frame(r);
    r.focus.x += 0.5f;
    CameraFraming::Result b = CameraFraming::Frame(r);
    // The camera moves exactly as far as the focus, so the goal has no pull while it fits.
    EXPECT_NEAR(b.position.x - a.position.x, 0.5f, 1e-3f);
    // Far off to the side, the goal holds the view back: the focus stays in view, the goal too.
    r.focus.x = 12;
    CameraFraming::Result c = CameraFraming::Frame(r);
    ExpectInside(kFree, OnScreen(r, c, r.focus), "the focus");
    ExpectInside(kFree, OnScreen(r, c, {0, 0, 2}), "the goal");
}

}  // namespace

TEST(CameraFraming, ATallScreenShowsTheFactoryRatherThanTheGroundInFrontOfIt) {
    // 1080 x 2400 with its free area: room to spare above and below the goals.
    CameraFraming::Request r = BaseRequest();
    r.screenWidth = 1080;
    r.screenHeight = 2400;
    r.lens.fieldOfView = 71.6f;
    const engine::Rect free(190, 230, 700, 1800);
    r.freeArea = free;
    // The gate's booth on the right and a label on the left hold the view back from the plaza.
    r.goals = {{{{10.2f, 2.5f, 0.3f}, {6.2f, 0, -3.4f}}}, {{{-5.8f, 0.35f, 2.75f}}}};
    const Vector3 arch(-8.5f, 0, -7.7f);
    const CameraFraming::Result centred = CameraFraming::Frame(r);
    // Makes sure there is ground to cut away: the arch starts more than 10 px above the lower edge
    // at y = 2030. Otherwise the front point could have no visible effect.
    ASSERT_LT(OnScreen(r, centred, arch).y, free.yMax() - 10) << "the arch shows above the edge";

    r.front = {arch};
    const CameraFraming::Result held = CameraFraming::Frame(r);
    EXPECT_NEAR(OnScreen(r, held, arch).y, free.yMax(), 0.5f) << "the edge stops at the arch";
    // The front point slides the view without changing its distance, unlike a goal, which can make
    // the camera back away.
    EXPECT_NEAR(held.distance, centred.distance, 1e-3f);
    ExpectInside(free, OnScreen(r, held, r.focus), "the focus");
    for (const auto& goal : r.goals)
        for (const Vector3& p : goal.points) ExpectInside(free, OnScreen(r, held, p), "a goal");

    // A focus out in front of the factory still stays in view.
    r.focus = {0, 0, -14};
    // The front point is still set, but the focus at z = -14 lies before the arch at z = -7.7.
    // Stopping the edge at the arch would cut the focus off, so the focus takes priority.
    const CameraFraming::Result out = CameraFraming::Frame(r);
    ExpectInside(free, OnScreen(r, out, r.focus), "the focus in front");
}
