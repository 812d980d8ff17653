/*
 * Keeps a content rectangle scrolled inside a view by a position from 0 to 1 per axis, where 0
 * shows the left or bottom end and 1 the right or top. Dragging and the setters change position_,
 * applyPosition() moves the content to match, and changed() then tells the listeners. Horizontal
 * steps and snaps choose an offset in content units, which settleAt() turns into a target that
 * lateUpdate() eases towards. The content's local position is compared directly with the view's
 * rectangle, so both must be measured from the view's pivot.
 */
#include "platform/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/engine.h"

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
        if (hidden <= 0) continue;
        const float contentMin = c->transform().localPosition()[a] + cr.min()[a];
        // A view from -200 to 200 with content 1000 wide hides 600, so position 0.5 wants the
        // content's left edge at -200 - 300 = -500.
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
    settling_ = false;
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
        const float moved = contentMin + screenDelta[a] / scale[a];
        // Works back from where the dragged edge would land: 30 pixels to the right at scale 2 are
        // 15 units, which with 600 hidden lowers the position by 0.025. The clamp stops the drag
        // at either end.
        position_[a] = clamp01((vr.min()[a] - moved) / hidden);
    }
    applyPosition();
    changed(before);
}

void ScrollRect::setHorizontalNormalizedPosition(float p) {
    settling_ = false;
    moveHorizontallyTo(p);
}

// Leaves settling_ alone, unlike setHorizontalNormalizedPosition(), because lateUpdate() moves
// through here while easing and would otherwise cancel its own settle.
void ScrollRect::moveHorizontallyTo(float p) {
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

float ScrollRect::hiddenWidth() {
    RectTransform* c = content.get();
    if (!c) return 0;
    c->sync();
    return std::max(0.0f, c->rect().width - view().rect().width);
}

// Returns, in ascending order, the offsets that bring an item's left edge to the view's. Items are
// the active children of each group in the content, or the group itself when it holds none. The
// result is empty when nothing is hidden.
std::vector<float> ScrollRect::restingOffsets() {
    std::vector<float> edges;
    RectTransform* c = content.get();
    const float hidden = hiddenWidth();
    if (!c || hidden <= 0) return edges;
    const float start = c->rect().x;
    float lastRight = 0;
    auto leftOf = [&lastRight, start](GameObject& o, float parentX) -> std::optional<float> {
        auto* rt = o.getComponent<RectTransform>();
        if (!rt || !o.activeSelf()) return std::nullopt;
        rt->sync();
        const float left = parentX + rt->transform().localPosition().x + rt->rect().x;
        lastRight = std::max(lastRight, left + rt->rect().width - start);
        return left;
    };
    for (auto& child : c->gameObject().children()) {
        auto* group = child->getComponent<RectTransform>();
        if (!group || !child->activeSelf()) continue;
        group->sync();
        const float groupX = group->transform().localPosition().x;
        bool holds = false;
        for (auto& item : child->children())
            if (auto left = leftOf(*item, groupX)) {
                edges.push_back(*left - start);
                holds = true;
            }
        if (!holds)
            if (auto left = leftOf(*child, 0)) edges.push_back(*left - start);
    }
    if (edges.empty()) return edges;
    // The smallest edge is the margin before the first item, and taking it off puts the first rest
    // at 0. hidden is above zero here, as std::clamp needs.
    const float pad = *std::min_element(edges.begin(), edges.end());
    for (float& e : edges) e = std::clamp(e - pad, 0.0f, hidden);
    std::sort(edges.begin(), edges.end());
    // Items stacked in one column, or several clamped to hidden, merge into a single rest.
    edges.erase(std::unique(edges.begin(), edges.end(),
                            [](float a, float b) { return std::abs(a - b) < 0.5f; }),
                edges.end());
    // Past the first rest that shows the last item whole there is only empty strip.
    const float width = view().rect().width;
    // Five items 200 wide, starting at 0 in content 1400 wide with a 400 view, give 0, 200, 400,
    // 600 and 800. At 600 the view ends at 1000, the last item's right edge, so 800 is dropped.
    for (size_t i = 0; i < edges.size(); ++i)
        if (edges[i] + width >= lastRight + pad - 0.5f) {
            edges.resize(i + 1);
            break;
        }
    return edges;
}

void ScrollRect::settleAt(float offset) {
    const float hidden = hiddenWidth();
    if (hidden <= 0) return;
    settleTarget_ = clamp01(offset / hidden);
    // The distance is measured in content units. Half a unit or less is not worth easing, so the
    // content goes there at once.
    settling_ = std::abs(settleTarget_ - horizontalNormalizedPosition()) * hidden > 0.5f;
    if (!settling_) moveHorizontallyTo(settleTarget_);
}

bool ScrollRect::stepItems(int n) {
    const float hidden = hiddenWidth();
    if (!horizontal || hidden <= 0 || n == 0 || !isActiveAndEnabled()) return false;
    // Counts from the target of a settle still under way, so that quick repeated steps add up.
    const float from = (settling_ ? settleTarget_ : horizontalNormalizedPosition()) * hidden;
    const std::vector<float> rests = snapToItems ? restingOffsets() : std::vector<float>{};
    float to = from + static_cast<float>(n) * view().rect().width * 0.5f;
    if (!rests.empty()) {
        // The item it rests on (or the one just before, between two), then n on.
        int at = 0;
        for (size_t i = 0; i < rests.size(); ++i)
            if (rests[i] <= from + 0.5f) at = static_cast<int>(i);
        // With rests 0, 200 and 400 and from at 250, at points to 200. A step of -1 becomes 0 and
        // lands on 200 instead of skipping it.
        if (n < 0 && from > rests[static_cast<size_t>(at)] + 0.5f) ++n;
        const int last = static_cast<int>(rests.size()) - 1;
        to = rests[static_cast<size_t>(std::clamp(at + n, 0, last))];
    }
    to = std::clamp(to, 0.0f, hidden);
    if (std::abs(to - from) < 0.5f) return false;
    settleAt(to);
    return true;
}

bool ScrollRect::moreToward(int side) {
    const float hidden = hiddenWidth();
    if (hidden <= 1) return false;
    const float now = horizontalNormalizedPosition() * hidden;
    const std::vector<float> rests = snapToItems ? restingOffsets() : std::vector<float>{};
    const float first = rests.empty() ? 0.0f : rests.front();
    // The last rest can lie before hidden, so an empty strip after the final item does not count
    // as more to see.
    const float last = rests.empty() ? hidden : rests.back();
    return side < 0 ? now > first + 0.5f : now < last - 0.5f;
}

void ScrollRect::snapToNearest() {
    const float hidden = hiddenWidth();
    const std::vector<float> rests = restingOffsets();
    if (rests.empty()) return;
    const float now = horizontalNormalizedPosition() * hidden;
    float best = rests.front();
    // On a tie the lower offset stays, since only a strictly nearer rest replaces it.
    for (float r : rests)
        if (std::abs(r - now) < std::abs(best - now)) best = r;
    settleAt(best);
}

void ScrollRect::lateUpdate() {
    if (settling_) {
        // Eased in game frames of real time, so a frozen game's panels still settle.
        const float dt = std::max(engine().clock().unscaledDeltaTime(), 1.0f / 240.0f);
        // The share of the way covered follows the elapsed time, so the speed does not depend on
        // the frame rate: 1/60 s gives about 0.26.
        const float k = 1.0f - std::exp(-dt * 18.0f);
        const float hidden = hiddenWidth();
        float p = horizontalNormalizedPosition();
        p += (settleTarget_ - p) * k;
        // The easing only approaches its target, so the last half unit is closed here in one move.
        if (hidden <= 0 || std::abs(settleTarget_ - p) * hidden < 0.5f) {
            p = settleTarget_;
            settling_ = false;
        }
        moveHorizontallyTo(p);
    }
    // Also runs without a settle, so that content resized or moved in the meantime returns to the
    // stored position.
    applyPosition();
}

}  // namespace canopy
