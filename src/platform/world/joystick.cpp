/*
 * Keeps the stick's deflection inside the unit circle and derives the reported axes from it,
 * applying keyboard fallback, dead zone and axis restriction in that order.
 */
#include "platform/world/joystick.h"

#include <cmath>

#include "platform/input.h"

namespace canopy {
namespace {
Vec2 insideUnitCircle(Vec2 v) {
    // A drag divided by a zero radius arrives here as infinity or NaN and reads as centred.
    if (!std::isfinite(v.x) || !std::isfinite(v.y)) return Vec2(0);
    const float len = glm::length(v);
    return len > 1.0f ? v / len : v;
}
}  // namespace

void Joystick::setAxes(float x, float y) {
    stick_ = insideUnitCircle({x, y});
}

Vec2 Joystick::axes() const {
    if (!isActiveAndEnabled()) return Vec2(0);
    Vec2 v = stick_;
    if (v == Vec2(0) && useKeyboard) v = insideUnitCircle(input().moveAxes());
    // The length covers both axes before one is dropped: with deadZone 0.2, (0.1, 0.3) under
    // Horizontal still yields x = 0.1.
    if (glm::length(v) < deadZone) return Vec2(0);
    if (axisOptions == AxisOptions::Horizontal) v.y = 0;
    if (axisOptions == AxisOptions::Vertical) v.x = 0;
    return v;
}

}  // namespace canopy
