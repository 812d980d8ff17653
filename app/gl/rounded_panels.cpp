#include "gl/rounded_panels.h"

#include <algorithm>
#include <cmath>

namespace canopy::desktop {
namespace {

// A corner's picture for radius r is (r + 2) texels square: a texel of margin outside the
// panel's edge, the quarter round, and a texel past its centre that holds the straight edge's
// profile. Its point (x, y) in texels is inside the panel's shape pulled in by `inset`.
bool insideCorner(float x, float y, int r, float inset) {
    const float edge = 1 + inset, centre = 1 + static_cast<float>(r);
    if (x < edge || y < edge) return false;
    if (x >= centre || y >= centre) return true;
    const float reach = static_cast<float>(r) - inset;
    return (x - centre) * (x - centre) + (y - centre) * (y - centre) <= reach * reach;
}

int sideOf(int r) {
    return r + 2;
}

// The atlas packs its custom rectangles edge to edge: each picture keeps a clear texel round
// it, so the filtering at its border reads no neighbour.
constexpr int kBorder = 1;

}  // namespace

void RoundedPanels::reserve(ImFontAtlas& atlas) {
    for (auto& kind : pictures_)
        for (int r = kSmallestRadius; r <= kLargestRadius; ++r)
            kind[static_cast<size_t>(r)].rect =
                atlas.AddCustomRectRegular(sideOf(r) + 2 * kBorder, sideOf(r) + 2 * kBorder);
}

void RoundedPanels::paint(ImFontAtlas& atlas) {
    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    atlas.GetTexDataAsRGBA32(&pixels, &width, &height);
    if (!pixels || width <= 0 || height <= 0) return;
    uvPerTexel_ = {1.0f / static_cast<float>(width), 1.0f / static_cast<float>(height)};
    constexpr int kSamples = 8;  // per texel and axis
    for (int kind = 0; kind < kKinds; ++kind)
        for (int r = kSmallestRadius; r <= kLargestRadius; ++r) {
            Picture& p = pictures_[static_cast<size_t>(kind)][static_cast<size_t>(r)];
            if (p.rect < 0) continue;
            const ImFontAtlasCustomRect* rect = atlas.GetCustomRectByIndex(p.rect);
            if (!rect->IsPacked()) continue;
            for (int ty = -kBorder; ty < sideOf(r) + kBorder; ++ty)
                for (int tx = -kBorder; tx < sideOf(r) + kBorder; ++tx) {
                    int covered = 0;
                    for (int sy = 0; sy < kSamples; ++sy)
                        for (int sx = 0; sx < kSamples; ++sx) {
                            const float x = static_cast<float>(tx) + (sx + 0.5f) / kSamples;
                            const float y = static_cast<float>(ty) + (sy + 0.5f) / kSamples;
                            const bool in = insideCorner(x, y, r, 0) &&
                                            (kind == kFill || !insideCorner(x, y, r, kOutline));
                            covered += in ? 1 : 0;
                        }
                    unsigned char* px =
                        pixels + ((rect->Y + kBorder + ty) * width + rect->X + kBorder + tx) * 4;
                    px[0] = px[1] = px[2] = 255;
                    px[3] = static_cast<unsigned char>(covered * 255 / (kSamples * kSamples));
                }
            p.uv0 = {static_cast<float>(rect->X + kBorder) * uvPerTexel_.x,
                     static_cast<float>(rect->Y + kBorder) * uvPerTexel_.y};
            p.painted = true;
        }
}

bool RoundedPanels::fill(ImDrawList& list, ImVec2 lo, ImVec2 hi, float radius, ImU32 col) const {
    return draw(list, lo, hi, radius, col, kFill);
}

bool RoundedPanels::outline(ImDrawList& list, ImVec2 lo, ImVec2 hi, float radius, ImU32 col) const {
    return draw(list, lo, hi, radius, col, kRing);
}

bool RoundedPanels::draw(ImDrawList& list, ImVec2 lo, ImVec2 hi, float radius, ImU32 col,
                         Kind kind) const {
    const float w = hi.x - lo.x, h = hi.y - lo.y;
    const int r = std::min(static_cast<int>(std::lround(radius)),
                           static_cast<int>(std::floor(std::min(w, h) / 2)));
    if (r < kSmallestRadius || r > kLargestRadius) return false;
    const Picture& p = pictures_[static_cast<size_t>(kind)][static_cast<size_t>(r)];
    if (!p.painted) return false;
    const float fr = static_cast<float>(r);
    // Across the corners the picture runs margin to centre; along the edges and inside, its
    // last texel's middle: the straight profile, unblended with its neighbours.
    const float full = fr + 1, straight = fr + 1.5f;
    // The outline's straight edges need only its own depth of the picture, not the radius's.
    const float depth = kind == kRing ? std::min(full, std::ceil(kOutline) + 2) : full;
    auto uv = [&p, this](float u, float v) {
        return ImVec2(p.uv0.x + u * uvPerTexel_.x, p.uv0.y + v * uvPerTexel_.y);
    };
    auto piece = [&](float x0, float y0, float x1, float y1, float u0, float v0, float u1,
                     float v1) {
        list.PrimRectUV({x0, y0}, {x1, y1}, uv(u0, v0), uv(u1, v1), col);
    };
    const float x0 = lo.x - 1, x1 = lo.x + fr, x2 = hi.x - fr, x3 = hi.x + 1;
    const float y0 = lo.y - 1, y1 = lo.y + fr, y2 = hi.y - fr, y3 = hi.y + 1;
    const int pieces = kind == kFill ? 9 : 8;
    list.PrimReserve(pieces * 6, pieces * 4);
    // The four corners, the picture turned to each.
    piece(x0, y0, x1, y1, 0, 0, full, full);
    piece(x2, y0, x3, y1, full, 0, 0, full);
    piece(x2, y2, x3, y3, full, full, 0, 0);
    piece(x0, y2, x1, y3, 0, full, full, 0);
    // The four edges: top, bottom, left, right.
    piece(x1, y0, x2, y0 + depth, straight, 0, straight, depth);
    piece(x1, y3 - depth, x2, y3, straight, depth, straight, 0);
    piece(x0, y1, x0 + depth, y2, 0, straight, depth, straight);
    piece(x3 - depth, y1, x3, y2, depth, straight, 0, straight);
    if (kind == kFill) piece(x1, y1, x2, y2, straight, straight, straight, straight);
    return true;
}

}  // namespace canopy::desktop
