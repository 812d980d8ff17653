/*
 * Routes pointer input and normalized values through setValue, which constrains the value, updates
 * the fill and handle and only then notifies. Listeners therefore see the new value and anchors
 * already in place.
 */
#include "platform/ui/slider.h"

#include <algorithm>
#include <cmath>

namespace canopy {

float Slider::constrain(float v) const {
    // The bounds may be given in reverse, but std::clamp requires the lower one first.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::setValue(float v) {
    const float before = value();
    value_ = constrain(v);
    updateVisuals();
    // Both sides are constrained, so setting 5 on a 0 to 1 slider already at 1 raises nothing.
    if (value_ == before) return;
    onValueChanged.invoke();
    if (valueChanged) valueChanged(value_);
}

void Slider::setValueWithoutNotify(float v) {
    value_ = constrain(v);
    updateVisuals();
}

float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0;
    // Reversed bounds work as well: from 10 to 0, a value of 7.5 gives -2.5 / -10 = 0.25.
    return clamp01((value() - minValue) / (maxValue - minValue));
}

void Slider::setNormalizedValue(float n) {
    setValue(lerp(minValue, maxValue, clamp01(n)));
}

void Slider::setFromScreenPoint(Vec2 p) {
    RectTransform& rt = rectTransform();
    const Rect r = rt.rect();
    const Vec3 s = transform().lossyScale();
    if (s.x == 0 || s.y == 0) return;
    const Vec3 local = transform().inverseTransformPoint({p.x, p.y, transform().position().z});
    const bool horizontal =
        direction == Direction::LeftToRight || direction == Direction::RightToLeft;
    const float extent = horizontal ? r.width : r.height;
    if (extent <= 0) return;
    // Local coordinates start at the pivot, so the rectangle's near edge is subtracted: at width
    // 200 and pivot 0.5, local x 50 gives 150 / 200 = 0.75, or 0.25 from right to left.
    float n = horizontal ? (local.x - r.x) / extent : (local.y - r.y) / extent;
    if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) n = 1 - n;
    setNormalizedValue(n);
}

void Slider::pointerDown(const PointerData& d) {
    Selectable::pointerDown(d);
    if (isInteractable()) setFromScreenPoint(d.position);
}

void Slider::pointerDrag(const PointerData& d) {
    if (isInteractable()) setFromScreenPoint(d.position);
}

void Slider::updateVisuals() {
    const float n = normalizedValue();
    const int axis =
        (direction == Direction::LeftToRight || direction == Direction::RightToLeft) ? 0 : 1;
    const bool reversed =
        direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    if (RectTransform* fill = fillRect.get()) {
        fill->anchorMin = {0, 0};
        fill->anchorMax = {1, 1};
        // A reversed fill stays attached to the far edge: at 0.3 it spans 0.7 to 1.
        if (reversed)
            fill->anchorMin[axis] = 1 - n;
        else
            fill->anchorMax[axis] = n;
    }
    if (RectTransform* handle = handleRect.get()) {
        const float at = reversed ? 1 - n : n;
        // Equal anchors on this axis move the handle without stretching it; its anchors on the
        // other axis stay as they are.
        handle->anchorMin[axis] = handle->anchorMax[axis] = at;
    }
}

}  // namespace canopy
