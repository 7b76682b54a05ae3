#pragma once
// Math types of the engine: glm vectors and quaternions, with the conventions of a left-handed,
// y-up world whose Euler angles (degrees) apply z, then x, then y.
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

namespace math {

inline constexpr float Deg2Rad = 0.017453292519943295f;
inline constexpr float Rad2Deg = 57.29577951308232f;
inline constexpr float Epsilon = 1e-6f;

inline float Clamp(float v, float lo, float hi) {
    return std::min(std::max(v, lo), hi);
}
inline float Clamp01(float v) {
    return Clamp(v, 0.f, 1.f);
}
/// Truncates towards zero like a cast, but saturates at the ends of the int range and takes NaN
/// as 0, where a plain cast is undefined.
inline int TruncToInt(double v) {
    if (std::isnan(v)) return 0;
    if (v >= 2147483647.0) return 2147483647;
    if (v <= -2147483648.0) return -2147483647 - 1;
    return static_cast<int>(v);
}
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
inline float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
inline bool Approximately(float a, float b) {
    return std::fabs(b - a) <
           std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1.1754944e-38f * 8);
}

/// The difference b − a of two angles in degrees, wrapped into (−180, 180].
inline float DeltaAngle(float a, float b) {
    float d = std::fmod(b - a, 360.f);
    if (d > 180.f) d -= 360.f;
    if (d <= -180.f) d += 360.f;
    return d;
}

/// Moves current toward target like a critically damped spring reaching it in about smoothTime
/// seconds; velocity carries the spring's state between calls. No speed limit.
inline float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    if (dt <= 0) return current;
    const float omega = 2.f / smoothTime;
    const float x = omega * dt;
    const float decay = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // Never overshoot: a spring that would pass the target stops on it.
    if ((target - current > 0.f) == (output > target)) {
        output = target;
        velocity = 0;
    }
    return output;
}

/// SmoothDamp for angles in degrees, taking the shorter arc.
inline float SmoothDampAngle(float current, float target, float& velocity, float smoothTime,
                             float dt) {
    return SmoothDamp(current, current + DeltaAngle(current, target), velocity, smoothTime, dt);
}

inline Vector3 Up() {
    return {0, 1, 0};
}
inline Vector3 Forward() {
    return {0, 0, 1};
}
inline Vector3 Right() {
    return {1, 0, 0};
}

/// Rotation from Euler angles in degrees (z first, then x, then y).
inline Quaternion Euler(const Vector3& degrees) {
    Quaternion qx = glm::angleAxis(degrees.x * Deg2Rad, Vector3(1, 0, 0));
    Quaternion qy = glm::angleAxis(degrees.y * Deg2Rad, Vector3(0, 1, 0));
    Quaternion qz = glm::angleAxis(degrees.z * Deg2Rad, Vector3(0, 0, 1));
    return qy * qx * qz;
}

/// Euler angles in degrees, each in [0, 360), of a rotation built by Euler().
namespace detail {
/// Degrees into [0, 360), with a hair under 360 taken as 0.
inline float WrapDegrees(float deg) {
    deg = std::fmod(deg, 360.f);
    if (deg < 0) deg += 360.f;
    if (deg >= 360.f - 1e-4f) deg = 0;
    return deg;
}
}  // namespace detail

inline Vector3 EulerAngles(const Quaternion& q) {
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // m = Ry * Rx * Rz; column-major m[col][row].
    float sx = -m[2][1];
    sx = Clamp(sx, -1.f, 1.f);
    float x = std::asin(sx);
    float y, z;
    if (std::fabs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    return {detail::WrapDegrees(x * Rad2Deg), detail::WrapDegrees(y * Rad2Deg),
            detail::WrapDegrees(z * Rad2Deg)};
}

/// EulerAngles(q).y alone, for what turns about the vertical every frame.
inline float EulerYaw(const Quaternion& q) {
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    const float sx = Clamp(-m[2][1], -1.f, 1.f);
    const float y =
        std::fabs(sx) < 0.9999f ? std::atan2(m[2][0], m[2][2]) : std::atan2(-m[0][2], m[0][0]);
    return detail::WrapDegrees(y * Rad2Deg);
}

/// Rotation looking along forward with the given up (left-handed: +z forward).
inline Quaternion LookRotation(const Vector3& forward, const Vector3& up = Up()) {
    Vector3 f = glm::length(forward) < Epsilon ? Forward() : glm::normalize(forward);
    Vector3 r = glm::cross(up, f);
    if (glm::length(r) < Epsilon) r = glm::cross(Vector3(1, 0, 0), f);
    r = glm::normalize(r);
    Vector3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);
    return glm::normalize(glm::quat_cast(m));
}

// 64-bit sums and differences that stop at the type's limits. Stored times come from files a
// player can edit, and an overflowing timer must read as "very long", never wrap to negative.
inline int64_t SaturatingAdd(int64_t a, int64_t b) {
    int64_t r = 0;
    if (!__builtin_add_overflow(a, b, &r)) return r;
    return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}
inline int64_t SaturatingSub(int64_t a, int64_t b) {
    int64_t r = 0;
    if (!__builtin_sub_overflow(a, b, &r)) return r;
    return b < 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}
/// A double as a 64-bit integer (truncated), the limits when it lies beyond them, 0 for NaN.
inline int64_t SaturatingInt64(double v) {
    if (std::isnan(v)) return 0;
    if (v >= 9223372036854775807.0) return std::numeric_limits<int64_t>::max();
    if (v <= -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(v);
}

}  // namespace math
}  // namespace engine
