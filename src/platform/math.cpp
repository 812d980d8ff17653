/*
 * Converts between Euler angles in degrees and quaternions, and supplies small angle and
 * interpolation helpers. eulerFromQuat() undoes quatFromEuler() by reading the rotation matrix,
 * then brings each angle into range with normalizeAngle().
 */
#include "platform/math.h"

#include <cmath>

namespace canopy {
namespace {
constexpr float kDeg = 3.14159265358979323846f / 180.0f;
}

Quat quatFromEuler(Vec3 d) {
    Quat qy = glm::angleAxis(d.y * kDeg, Vec3(0, 1, 0));
    Quat qx = glm::angleAxis(d.x * kDeg, Vec3(1, 0, 0));
    Quat qz = glm::angleAxis(d.z * kDeg, Vec3(0, 0, 1));
    return glm::normalize(qy * qx * qz);
}

Vec3 eulerFromQuat(Quat q) {
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // m[col][row]; R = Ry * Rx * Rz gives R12 = -sin(pitch).
    float r12 = m[2][1];
    float x, y, z;
    if (std::fabs(r12) < 0.99999f) {
        x = std::asin(-glm::clamp(r12, -1.0f, 1.0f));
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Looking straight up or down, yaw and roll turn about the same axis, so roll is set to 0
        // and yaw carries the whole turn.
        x = r12 < 0 ? 1.5707963f : -1.5707963f;
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    return {normalizeAngle(x / kDeg), normalizeAngle(y / kDeg), normalizeAngle(z / kDeg)};
}

float normalizeAngle(float a) {
    float r = std::fmod(a, 360.0f);
    // fmod keeps the sign of its input: -90 stays -90 and becomes 270 here.
    if (r < 0) r += 360.0f;
    // Values a hair below 360 read as 0, as a human expects.
    if (r >= 359.9995f) r = 0;
    if (std::fabs(r) < 0.0005f) r = 0;
    return r;
}

float deltaAngle(float from, float to) {
    float d = std::fmod(to - from, 360.0f);
    // From 350 to 10 the difference is -340, which becomes 20; exactly -180 becomes 180.
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}

float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
float clamp01(float v) {
    return v < 0 ? 0 : (v > 1 ? 1 : v);
}

float moveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

Quat lookRotation(Vec3 forward, Vec3 up) {
    if (glm::length(forward) < 1e-6f) return Quat(1, 0, 0, 0);
    Vec3 f = glm::normalize(forward);
    Vec3 r = glm::cross(up, f);
    // Forward parallel to up leaves no sideways direction, so world x stands in for it.
    if (glm::length(r) < 1e-6f) r = Vec3(1, 0, 0);
    r = glm::normalize(r);
    Vec3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);  // columns: right, up, forward
    return glm::normalize(glm::quat_cast(m));
}

}  // namespace canopy
