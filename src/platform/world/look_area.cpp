/*
 * Sums the input's look motion and the scaled drags of uncaptured pointers, then applies
 * sensitivity and the axis restriction.
 */
#include "platform/world/look_area.h"

#include "platform/device.h"
#include "platform/input.h"

namespace canopy {

Vec2 LookArea::delta() const {
    if (!isActiveAndEnabled()) return Vec2(0);
    const InputState& in = input();
    const float split = screenSplit * static_cast<float>(device().screenWidth);
    Vec2 d = in.lookDelta();
    // The start position decides, so a drag that later crosses the split keeps counting.
    for (const Pointer& p : in.pointers())
        if (!p.captured && p.startPosition.x >= split) d += p.delta * in.dragLookScale();
    d *= sensitivity;
    if (axisOptions == AxisOptions::Horizontal) d.y = 0;
    if (axisOptions == AxisOptions::Vertical) d.x = 0;
    return d;
}

}  // namespace canopy
