#pragma once
// Vector types and angle helpers shared by the engine layer and the game. The world is y-up with
// +z forward and +x right; Euler angles are degrees, applied roll (z), then pitch (x), then yaw
// (y).
#include <cmath>
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <limits>

namespace canopy {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;

inline constexpr float kPi = 3.14159265358979f;

// A stored count or balance kept within int: a wider value is held at the nearer end.
inline constexpr int clampToInt(std::int64_t v) {
    constexpr std::int64_t lo = std::numeric_limits<int>::min();
    constexpr std::int64_t hi = std::numeric_limits<int>::max();
    return static_cast<int>(v < lo ? lo : v > hi ? hi : v);
}
// a + b, held at int's range instead of overflowing.
inline constexpr int addSaturating(int a, int b) {
    return clampToInt(static_cast<std::int64_t>(a) + b);
}

// No component is NaN or infinite.
inline bool allFinite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color&) const = default;
    static Color white() { return {1, 1, 1, 1}; }
    static Color black() { return {0, 0, 0, 1}; }
    static Color red() { return {1, 0, 0, 1}; }
    static Color green() { return {0, 1, 0, 1}; }
    static Color clear() { return {0, 0, 0, 0}; }
};

Quat quatFromEuler(Vec3 degrees);
// Angles in [0, 360).
Vec3 eulerFromQuat(Quat q);
float normalizeAngle(float degrees);     // to [0, 360)
float deltaAngle(float from, float to);  // shortest signed difference, (-180, 180]
float lerp(float a, float b, float t);
float clamp01(float v);
float moveTowards(float current, float target, float maxDelta);
Quat lookRotation(Vec3 forward, Vec3 up = Vec3(0, 1, 0));

}  // namespace canopy
