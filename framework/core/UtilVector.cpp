// The vector and rotation helpers of Util.
#include "engine/core/Time.h"
#include "framework/core/Util.h"

#include <cmath>
#include <limits>

namespace {

using engine::Quaternion;
using engine::Vector3;
using engine::Vector4;

// The unit vector, or zero for vectors too short to have a direction.
Vector3 Normalized(const Vector3& v) {
    float length = glm::length(v);
    // The threshold avoids dividing by a length near zero, and the exact zero it returns is what
    // PointsMiddle compares against.
    return length > 1e-5f ? v / length : Vector3(0);
}

Vector4 ToVector4(const Quaternion& q) {
    return {q.x, q.y, q.z, q.w};
}
// The Quaternion constructor takes w first, while the vector form keeps it last.
Quaternion FromVector4(const Vector4& v) {
    return Quaternion(v.w, v.x, v.y, v.z);
}

// A critically damped spring towards target (the classic closed-form approximation).
float SmoothDampScalar(float current, float target, float& velocity, float smoothTime,
                       float deltaTime) {
    // Keeps omega finite: a smoothTime of 0 gives 2 / 0.0001 = 20000.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.f / smoothTime;
    float x = omega * deltaTime;
    float decay = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // Never overshoot the target.
    if ((target - current > 0) == (output > target)) {
        output = target;
        velocity = (output - target) / deltaTime;
    }
    return output;
}

}  // namespace

// A quadratic curve that passes through start and end but is only pulled towards centre: at t =
// 0.5 the weights are 0.25, 0.25 and 0.5.
Vector3 Util::GetBezierPoint(const Vector3& start, const Vector3& end, const Vector3& centre,
                             float t) {
    float u = 1 - t;
    return u * u * start + 2 * t * u * centre + t * t * end;
}

Vector3 Util::PointsCenter(const Vector3& start, const Vector3& end, const Vector3& up,
                           float multi) {
    Vector3 d = end - start;
    // The double cross product leaves the part of up perpendicular to d. From (0,0,0) to (10,0,0)
    // with up (0,1,0) and multi 0.5, the result is (5,5,0). If up is parallel to d, the bulge is
    // zero and the plain midpoint remains.
    Vector3 bulge = Normalized(glm::cross(d, glm::cross(up, d)));
    return (start + end) * 0.5f + bulge * (multi * glm::length(d));
}

Vector3 Util::GetBezierByG(const Vector3& start, const Vector3& end, float t) {
    Vector3 centre = PointsCenter(start, end, engine::math::Up(), 0.5f);
    return GetBezierPoint(start, end, centre, engine::math::Clamp01(t));
}

Vector3 Util::PointsMiddle(const Vector3& start, const Vector3& end, const Vector3& to,
                           float degrees, float multi) {
    Vector3 d = end - start;
    Vector3 axis = Normalized(glm::cross(d, to));
    // When d and to are parallel, or either is zero, there is no axis to turn about, so the
    // direction stays as it is. Otherwise a positive angle turns d towards to.
    Quaternion turn = axis == Vector3(0) ? Quaternion(1, 0, 0, 0)
                                         : glm::angleAxis(degrees * engine::math::Deg2Rad, axis);
    return start + Normalized(turn * d) * (multi * glm::length(d));
}

Vector3 Util::GetRotPos(const Vector3& point, const Vector3& centre, float degrees, bool yAxis) {
    float radians = degrees * engine::math::Deg2Rad;
    float c = std::cos(radians), s = std::sin(radians);
    float dx = point.x - centre.x;
    float dy = yAxis ? point.z - centre.z : point.y - centre.y;
    float rx = dx * c - dy * s;
    float ry = dx * s + dy * c;
    // Turns in the xz plane and takes the height from centre, not from point: (1,0,0) about the
    // origin by 90 degrees gives (0,0,1).
    if (yAxis) return {centre.x + rx, centre.y, centre.z + ry};
    return {centre.x + rx, centre.y + ry, centre.z};
}

Quaternion Util::UpForwardQuat(const Vector3& up, const Vector3& forward, bool fixUp) {
    if (!fixUp) return engine::math::LookRotation(forward, up);
    Vector3 u = Normalized(up);
    // Keeps up exact and removes its share from forward: up (0,1,0) and forward (1,1,0) give
    // (1,0,0).
    Vector3 f = forward - u * glm::dot(forward, u);
    return engine::math::LookRotation(f, u);
}

Vector3 Util::NearestPointToLine(const Vector3& start, const Vector3& end, const Vector3& point) {
    Vector3 d = end - start;
    float lengthSq = glm::dot(d, d);
    if (lengthSq < std::numeric_limits<float>::min()) return start;
    // Clamping limits the answer to the segment: from (0,0,0) to (10,0,0), the point (12,3,0)
    // gives 1.2, cut to 1, hence the end.
    float t = engine::math::Clamp01(glm::dot(point - start, d) / lengthSq);
    return start + d * t;
}

// Computes half of spin times current, with angVel in radians per unit of time. DerivToAngVel
// undoes it by multiplying with the inverse and doubling, so the order of the factors must match
// in both.
Quaternion Util::AngVelToDeriv(const Quaternion& current, const Vector3& angVel) {
    Quaternion spin(0, angVel.x, angVel.y, angVel.z);
    Quaternion result = spin * current;
    return Quaternion(0.5f * result.w, 0.5f * result.x, 0.5f * result.y, 0.5f * result.z);
}

Vector3 Util::DerivToAngVel(const Quaternion& current, const Quaternion& deriv) {
    Quaternion result = deriv * glm::inverse(current);
    return {2 * result.x, 2 * result.y, 2 * result.z};
}

Quaternion Util::IntegrateRotation(const Quaternion& rotation, const Vector3& angularVelocity,
                                   float deltaTime) {
    if (deltaTime < std::numeric_limits<float>::epsilon()) return rotation;
    Vector4 deriv = ToVector4(AngVelToDeriv(rotation, angularVelocity));
    // A straight step along the derivative leaves unit length, so the sum is normalized to remain
    // a rotation.
    return FromVector4(glm::normalize(ToVector4(rotation) + deriv * deltaTime));
}

// The caller keeps deriv between frames and passes it back in; it carries the speed from one call
// to the next.
Quaternion Util::SmoothDamp(const Quaternion& rot, const Quaternion& target, Quaternion& deriv,
                            float time) {
    float dt = engine::Time::deltaTime();
    // Also protects the division by deltaTime in SmoothDampScalar; deriv is left untouched.
    if (dt < std::numeric_limits<float>::epsilon()) return rot;
    // q and −q are the same rotation: approach the target along the shorter way.
    Vector4 to = ToVector4(target) * (glm::dot(rot, target) > 0 ? 1.f : -1.f);
    Vector4 from = ToVector4(rot);
    Vector4 velocity = ToVector4(deriv);
    Vector4 result;
    for (int i = 0; i < 4; ++i) result[i] = SmoothDampScalar(from[i], to[i], velocity[i], time, dt);
    // The four components are damped independently, which does not preserve unit length.
    result = glm::normalize(result);
    // Keep the velocity tangent to the unit sphere.
    velocity -= result * glm::dot(velocity, result);
    deriv = FromVector4(velocity);
    return FromVector4(result);
}
