#include "platform/render/label_layout.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace canopy::render {
namespace {

// What moving a label costs per pixel: up reads as "behind", sideways is next best, down
// covers the person it belongs to.
constexpr float kUp = 1.0f, kSideways = 1.3f, kDown = 3.0f;
// The place a label had last frame costs this share of its distance, so a near tie does not
// send it back and forth.
constexpr float kStay = 0.8f;

}  // namespace

float ScreenBox::overlap(const ScreenBox& o, float gap) const {
    const float w = std::min(x1 + gap, o.x1) - std::max(x0 - gap, o.x0);
    const float h = std::min(y1 + gap, o.y1) - std::max(y0 - gap, o.y0);
    // Boxes laid edge to edge (at `gap`) do not overlap, rounding aside.
    return w > 0.01f && h > 0.01f ? w * h : 0.0f;
}

std::vector<Vec2> LabelLayout::place(const std::vector<LabelPlace>& labels, const ScreenBox& window,
                                     const ScreenBox& safe, const std::vector<ScreenBox>& keepClear,
                                     const std::vector<ScreenBox>& notInto) {
    ++frame_;
    const size_t n = labels.size();
    std::vector<float> rank(n);
    for (size_t i = 0; i < n; ++i) {
        rank[i] = labels[i].depth;
        if (auto it = memory_.find(labels[i].key);
            it != memory_.end() && std::fabs(it->second.depth - rank[i]) < depthHysteresis)
            rank[i] = it->second.depth;
    }
    std::vector<size_t> order(n);
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return rank[a] < rank[b]; });

    std::vector<Vec2> offsets(n, Vec2(0));
    std::vector<ScreenBox> placed = keepClear;
    placed.reserve(keepClear.size() + n);
    std::vector<float> xs, ys;
    for (size_t i : order) {
        const LabelPlace& l = labels[i];
        const float w = l.box.width(), h = l.box.height();
        // The safe area, widened by as far as the label's own point has left the window: a
        // person walking out of view takes their label along rather than pinning it to the edge.
        ScreenBox area = safe;
        area.x0 -= std::max(0.0f, window.x0 - l.anchor.x);
        area.x1 += std::max(0.0f, l.anchor.x - window.x1);
        area.y0 -= std::max(0.0f, window.y0 - l.anchor.y);
        area.y1 += std::max(0.0f, l.anchor.y - window.y1);
        auto inside = [&](float x, float y) {
            // Too wide: centred; too tall: its top (the order) stays in view.
            x = w >= area.width() ? area.x0 + (area.width() - w) / 2
                                  : std::clamp(x, area.x0, area.x1 - w);
            y = h >= area.height() ? area.y0 : std::clamp(y, area.y0, area.y1 - h);
            return Vec2(x, y);
        };
        const Vec2 home = inside(l.box.x0, l.box.y0);
        const auto memory = memory_.find(l.key);
        const bool remembered = memory != memory_.end();
        const Vec2 before = remembered ? inside(l.box.x0 + memory->second.offset.x,
                                                l.box.y0 + memory->second.offset.y)
                                       : home;
        const bool wasMoved = glm::length(before - home) > 0.5f;

        xs.assign({home.x, before.x});
        ys.assign({home.y, before.y});
        for (const ScreenBox& p : placed) {
            xs.insert(xs.end(), {p.x1 + gap, p.x0 - gap - w});
            ys.insert(ys.end(), {p.y0 - gap - h, p.y1 + gap});
        }
        // Far from its person a label no longer says whose it is: past this it stays nearer and
        // lies under the nearer label instead.
        const float reach = reachPerSize * std::max(w, h);
        float bestScore = std::numeric_limits<float>::max();
        Vec2 best = home;
        for (float cx : xs)
            for (float cy : ys) {
                const Vec2 at = inside(cx, cy);
                if (glm::length(at - home) > reach) continue;
                const bool atBefore = glm::length(at - before) < 0.5f;
                // A moved label leaves its place only for one clear by a margin: no flicking
                // between two places a pixel apart.
                const float clearance = gap + (wasMoved && !atBefore ? homeClearance : 0.0f);
                const ScreenBox box{at.x, at.y, at.x + w, at.y + h};
                float covered = 0;
                for (const ScreenBox& p : placed) covered += box.overlap(p, clearance);
                if (glm::length(at - home) >= 0.5f)
                    for (const ScreenBox& p : notInto) covered += box.overlap(p, gap);
                const float dy = at.y - home.y;
                float cost =
                    (dy < 0 ? -dy * kUp : dy * kDown) + std::fabs(at.x - home.x) * kSideways;
                if (atBefore) cost *= kStay;
                // Any overlap is worse than any move.
                const float score = covered * 1e4f + cost;
                if (score < bestScore) {
                    bestScore = score;
                    best = at;
                }
            }
        placed.push_back({best.x, best.y, best.x + w, best.y + h});
        offsets[i] = best - Vec2(l.box.x0, l.box.y0);
        Memory& m = memory_[l.key];
        m.depth = rank[i];
        m.offset = offsets[i];
        m.frame = frame_;
    }
    std::erase_if(memory_, [this](const auto& e) { return e.second.frame != frame_; });
    return offsets;
}

}  // namespace canopy::render
