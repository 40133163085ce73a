/*
 * Implements the vector, colour and rotation helpers that need more than one line or a guard
 * against degenerate input. Normalized underlies the angle and rotation builders: it returns an
 * exact zero for tiny vectors, which LookRotation tests for. Interpolation clamps t to 0..1, so it
 * does not overshoot.
 */
#include "engine/math/Math.h"

#include <algorithm>
#include <cmath>

namespace engine {

Color Lerp(const Color& a, const Color& b, float t) {
    t = Mathf::Clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
    return a + (b - a) * Mathf::Clamp01(t);
}

float Distance(const Vector3& a, const Vector3& b) {
    return glm::length(a - b);
}

Vector3 Normalized(const Vector3& v) {
    float len = glm::length(v);
    return len > 1e-5f ? v / len : Vector3{0, 0, 0};
}

float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    Vector3 a = Normalized(from), b = Normalized(to);
    // Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN,
    // hence the clamp. From +z to +x around +y the cross product is +y, so the result is +90.
    float unsignedAngle = std::acos(Mathf::Clamp(glm::dot(a, b), -1.0f, 1.0f)) * Mathf::RAD2DEG;
    float sign = glm::dot(axis, glm::cross(a, b)) < 0 ? -1.0f : 1.0f;
    return unsignedAngle * sign;
}

Vector3 Rotate(const Quaternion& q, const Vector3& v) {
    return q * v;
}

namespace Quaternions {

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    Vector3 f = Normalized(forward);
    if (glm::length(f) == 0.0f) {
        return Identity;
    }
    Vector3 u = Normalized(up);
    Vector3 r = glm::cross(u, f);
    if (glm::length(r) < 1e-5f) {
        // Looking straight along `up`: any perpendicular axis will do; keep it stable.
        Vector3 alt = std::abs(f.y) < 0.9f ? Vectors::Up : Vectors::Forward;
        r = glm::cross(alt, f);
    }
    r = glm::normalize(r);
    Vector3 u2 = glm::cross(f, r);
    glm::mat3 m(r, u2, f);
    return glm::normalize(glm::quat_cast(m));
}

Quaternion AngleAxis(float degrees, const Vector3& axis) {
    return glm::angleAxis(degrees * Mathf::DEG2RAD, Normalized(axis));
}

Quaternion Euler(const Vector3& d) {
    // The rightmost factor acts first, which gives the z, x, y order that EulerAngles inverts.
    return AngleAxis(d.y, Vectors::Up) * AngleAxis(d.x, Vectors::Right) * AngleAxis(d.z, Vectors::Forward);
}

static float Wrap360(float deg) {
    float w = std::fmod(deg, 360.0f);
    if (w < 0) {
        w += 360.0f;
    }
    // Adding 360 to a tiny negative angle lands just under 360; it is snapped to 0 so that no
    // rotation does not read as a full turn.
    if (w >= 360.0f - 1e-4f) {
        w = 0;
    }
    return w;
}

// The angles may differ from those given to Euler while describing the same rotation, since asin
// keeps x within 90 degrees of level: Euler(100, 0, 0) comes back as about (80, 180, 180).
Vector3 EulerAngles(const Quaternion& qIn) {
    // Inverse of R = Ry * Rx * Rz. With the rotation matrix m (columns are the rotated axes):
    // m[2][1] = -sin(x), m[2][0] = sin(y)cos(x), m[2][2] = cos(y)cos(x),
    // m[0][1] = cos(x)sin(z), m[1][1] = cos(x)cos(z).
    glm::mat3 m = glm::mat3_cast(glm::normalize(qIn));
    float sx = Mathf::Clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::abs(sx) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: fold z into y.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    return {Wrap360(x * Mathf::RAD2DEG), Wrap360(y * Mathf::RAD2DEG), Wrap360(z * Mathf::RAD2DEG)};
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return glm::slerp(a, b, Mathf::Clamp01(t));
}

float Angle(const Quaternion& a, const Quaternion& b) {
    // A quaternion and its negative are the same rotation, so the sign of the dot product is
    // dropped. Angles below about 0.16 degrees read as 0.
    float d = std::min(std::abs(glm::dot(a, b)), 1.0f);
    return d > 1.0f - 1e-6f ? 0.0f : 2.0f * std::acos(d) * Mathf::RAD2DEG;
}

} // namespace Quaternions
} // namespace engine
