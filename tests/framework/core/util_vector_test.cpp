/*
 * Checks the curve, rotation and smoothing helpers of Util against results that can be worked out
 * by hand. Vectors are compared by distance through Near, and rotations mostly by what they do to
 * an axis, so rounding does not fail a test. No scene is needed; just the SmoothDamp test advances
 * the engine clock, because that helper is given no time step as an argument.
 */
#include "framework/core/Util.h"

#include "engine/core/Time.h"

#include <gtest/gtest.h>

using engine::Quaternion;
using engine::Vector3;

namespace {

::testing::AssertionResult Near(const Vector3& got, const Vector3& want, float eps = 1e-4f) {
    // eps bounds the distance between the two points, not the error of each component.
    if (glm::length(got - want) <= eps) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << got.x << ", " << got.y << ", " << got.z << ") instead of (" << want.x << ", "
           << want.y << ", " << want.z << ")";
}

TEST(UtilVectors, BezierArcs) {
    Vector3 s(0, 0, 0), e(2, 0, 0), c(1, 2, 0);
    EXPECT_TRUE(Near(Util::GetBezierPoint(s, e, c, 0), s));
    EXPECT_TRUE(Near(Util::GetBezierPoint(s, e, c, 1), e));
    // The control point is the third argument, after the end. At t = 0.5 the weights are 0.25, 0.5
    // and 0.25, so x = 0.5 * 1 + 0.25 * 2 = 1 and y = 0.5 * 2 = 1.
    EXPECT_TRUE(Near(Util::GetBezierPoint(s, e, c, 0.5f), {1, 1, 0}));

    // The midpoint (1, 0, 0) is raised by 1, which is 0.5 times the distance of 2.
    EXPECT_TRUE(Near(Util::PointsCenter(s, e, {0, 1, 0}, 0.5f), {1, 1, 0}));
    EXPECT_TRUE(Near(Util::PointsCenter(s, s, {0, 1, 0}, 0.5f), s)) << "no direction, no bulge";
    EXPECT_TRUE(Near(Util::GetBezierByG(s, e, 0.5f), {1, 0.5f, 0}));
    EXPECT_TRUE(Near(Util::GetBezierByG(s, e, 2), e)) << "t is clamped";
}

TEST(UtilVectors, RotatedPoints) {
    // The vector between the points is turned, scaled by the last argument and added to the first
    // point. Here (2, 0, 0) turned by 90 degrees gives (0, 2, 0); below, no turn and half of the
    // vector lead from x = 1 to x = 2.
    EXPECT_TRUE(Near(Util::PointsMiddle({0, 0, 0}, {2, 0, 0}, {0, 1, 0}, 90, 1), {0, 2, 0}));
    EXPECT_TRUE(Near(Util::PointsMiddle({1, 0, 0}, {3, 0, 0}, {0, 1, 0}, 0, 0.5f), {2, 0, 0}));
    // With yAxis the point turns in the XZ plane and takes the centre's y; without it, it turns in
    // the XY plane and takes the centre's z. In the last case the offset (0, 1) turned by -90
    // degrees becomes (1, 0), which gives (2, 0, 2).
    struct {
        Vector3 point, centre;
        float degrees;
        bool yAxis;
        Vector3 want;
    } cases[] = {
        {{1, 5, 0}, {0, 0, 0}, 90, true, {0, 0, 1}},
        {{2, 0, 1}, {1, 3, 1}, 180, true, {0, 3, 1}},
        {{1, 0, 7}, {0, 0, 0}, 90, false, {0, 1, 0}},
        {{1, 1, 0}, {1, 0, 2}, -90, false, {2, 0, 2}},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(Near(Util::GetRotPos(c.point, c.centre, c.degrees, c.yAxis), c.want));
}

TEST(UtilVectors, UpForwardQuatKeepsUpOrForward) {
    Vector3 up(0, 1, 0), forward(0, 1, 1);
    // The two directions are not perpendicular, so just one can be kept exactly. Keeping up
    // reduces forward to its part across up, (0, 0, 1).
    Quaternion keepUp = Util::UpForwardQuat(up, forward, true);
    EXPECT_TRUE(Near(keepUp * Vector3(0, 1, 0), up));
    EXPECT_TRUE(Near(keepUp * Vector3(0, 0, 1), {0, 0, 1}));
    Quaternion keepForward = Util::UpForwardQuat(up, forward, false);
    EXPECT_TRUE(Near(keepForward * Vector3(0, 0, 1), glm::normalize(forward)));
}

TEST(UtilVectors, NearestPointToLine) {
    Vector3 s(0, 0, 0), e(10, 0, 0);
    EXPECT_TRUE(Near(Util::NearestPointToLine(s, e, {3, 4, 0}), {3, 0, 0}));
    // The projection falls before the start, so the result is held at the start; the next check
    // does the same past the end. A segment of zero length gives its single point.
    EXPECT_TRUE(Near(Util::NearestPointToLine(s, e, {-3, 4, 0}), s));
    EXPECT_TRUE(Near(Util::NearestPointToLine(s, e, {13, 0, 5}), e));
    EXPECT_TRUE(Near(Util::NearestPointToLine(s, s, {1, 1, 1}), s));
    EXPECT_TRUE(Util::ApproximatelyAngle(10, 10.5f, 1));
    EXPECT_FALSE(Util::ApproximatelyAngle(10, 11.5f, 1));
}

TEST(UtilVectors, RotationDerivativesAndIntegration) {
    Quaternion q = glm::angleAxis(0.7f, glm::normalize(Vector3(1, 2, 3)));
    Vector3 angVel(0.3f, -1.2f, 2.0f);
    EXPECT_TRUE(Near(Util::DerivToAngVel(q, Util::AngVelToDeriv(q, angVel)), angVel));

    Quaternion r(1, 0, 0, 0);
    // A thousand steps of 0.001 s at 1 radian per second add up to 1 radian about y. The tolerance
    // is wider because the error of each step accumulates.
    for (int i = 0; i < 1000; ++i) r = Util::IntegrateRotation(r, {0, 1, 0}, 0.001f);
    Quaternion want = glm::angleAxis(1.f, Vector3(0, 1, 0));
    EXPECT_TRUE(Near(r * Vector3(1, 0, 0), want * Vector3(1, 0, 0), 1e-3f));
    EXPECT_EQ(Util::IntegrateRotation(q, angVel, 0), q);
}

TEST(UtilVectors, SmoothDampSettlesOnTheTarget) {
    Quaternion rot(1, 0, 0, 0), deriv(0, 0, 0, 0);
    Quaternion target = glm::angleAxis(1.5f, Vector3(0, 1, 0));
    EXPECT_EQ(Util::SmoothDamp(rot, target, deriv, 0.2f), rot) << "no time has passed";
    // 240 frames of 1/60 s make 4 s, twenty times the smoothing time of 0.2 s.
    for (int i = 0; i < 240; ++i) {
        engine::Time::BeginFrame(1.0 / 60);
        rot = Util::SmoothDamp(rot, target, deriv, 0.2f);
    }
    EXPECT_TRUE(Near(rot * Vector3(1, 0, 0), target * Vector3(1, 0, 0), 1e-3f));
}

}  // namespace
