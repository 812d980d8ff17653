/*
 * Treats position_ as the truth and derives the content's placement from it. Setters and drags
 * change position_, applyPosition moves the content to match, and changed notifies listeners last,
 * when the content is already in place. Reapplying in lateUpdate keeps the position when the
 * content or the view changes size.
 */
#include "platform/ui/scroll_rect.h"

#include <cmath>

namespace canopy {

RectTransform& ScrollRect::view() {
    if (RectTransform* v = viewport.get()) return *v;
    return rectTransformOf(gameObject());
}

void ScrollRect::awake() {
    rectTransformOf(gameObject());
    position_ = {clamp01(hposField_), clamp01(vposField_)};
    applyPosition();
}

void ScrollRect::applyPosition() {
    RectTransform* c = content.get();
    if (!c) return;
    const Rect vr = view().rect();
    c->sync();
    const Rect cr = c->rect();
    for (int a = 0; a < 2; ++a) {
        const float hidden = cr.size()[a] - vr.size()[a];
        // Content that fits is left where it is, while position_ is kept for when it grows.
        if (hidden <= 0) continue;
        const float contentMin = c->transform().localPosition()[a] + cr.min()[a];
        // For a view from -50 to 50 and content 300 high, 200 is hidden: position 1 puts the
        // content's bottom at -250 and so its top at 50, level with the view's top.
        const float wanted = vr.min()[a] - position_[a] * hidden;
        const float move = wanted - contentMin;
        if (std::abs(move) > 1e-4f) {
            c->anchoredPosition[a] += move;
            c->sync();
        }
    }
}

void ScrollRect::scrollBy(Vec2 screenDelta) {
    RectTransform* c = content.get();
    if (!c || !isActiveAndEnabled()) return;
    const Vec2 before = normalizedPosition();
    RectTransform& v = view();
    const Rect vr = v.rect();
    c->sync();
    const Rect cr = c->rect();
    const Vec3 scale = v.transform().lossyScale();
    for (int a = 0; a < 2; ++a) {
        if (!(a == 0 ? horizontal : vertical) || scale[a] == 0) continue;
        const float hidden = cr.size()[a] - vr.size()[a];
        if (hidden <= 0) continue;
        const float contentMin = c->transform().localPosition()[a] + cr.min()[a];
        // Pixels become view units through the scale: 20 pixels at scale 2 move the content by 10,
        // which lowers the position by 0.05 when 200 is hidden.
        const float moved = contentMin + screenDelta[a] / scale[a];
        position_[a] = clamp01((vr.min()[a] - moved) / hidden);
    }
    applyPosition();
    changed(before);
}

void ScrollRect::setHorizontalNormalizedPosition(float p) {
    const Vec2 before = normalizedPosition();
    position_.x = clamp01(p);
    applyPosition();
    changed(before);
}

void ScrollRect::setVerticalNormalizedPosition(float p) {
    const Vec2 before = normalizedPosition();
    position_.y = clamp01(p);
    applyPosition();
    changed(before);
}

void ScrollRect::changed(Vec2 before) {
    if (normalizedPosition() == before) return;
    onValueChanged.invoke();
    if (valueChanged) valueChanged(normalizedPosition());
}

}  // namespace canopy
