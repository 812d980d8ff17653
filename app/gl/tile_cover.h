#pragma once
// Few rectangles of whole tiles that together cover a set of boxes: the runs of covered tiles
// along each row of tiles, each grown downwards while the row below has the same run.
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace canopy::desktop {

struct PixelBox {
    float x0, y0, x1, y1;  // pixels, y down
};

struct TileRect {
    int x0, y0, x1, y1;  // pixels, y down, ends excluded, within the area
};

inline std::vector<TileRect> coverWithTiles(const std::vector<PixelBox>& boxes, int width,
                                            int height, int tile) {
    std::vector<TileRect> out;
    if (width <= 0 || height <= 0 || tile <= 0) return out;
    const int columns = (width + tile - 1) / tile;
    const int rows = (height + tile - 1) / tile;
    std::vector<char> covered(static_cast<size_t>(columns) * static_cast<size_t>(rows), 0);
    auto cell = [&](float v, int count) {
        return std::clamp(static_cast<int>(std::floor(v)) / tile, 0, count - 1);
    };
    for (const PixelBox& b : boxes) {
        const float x0 = std::max(b.x0, 0.0f), y0 = std::max(b.y0, 0.0f);
        const float x1 = std::min(b.x1, static_cast<float>(width));
        const float y1 = std::min(b.y1, static_cast<float>(height));
        if (x1 <= x0 || y1 <= y0) continue;
        // The last pixel a box touches is the one before its far edge.
        const int c0 = cell(x0, columns), c1 = cell(std::ceil(x1) - 1, columns);
        const int r0 = cell(y0, rows), r1 = cell(std::ceil(y1) - 1, rows);
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c)
                covered[static_cast<size_t>(r) * static_cast<size_t>(columns) +
                        static_cast<size_t>(c)] = 1;
    }
    struct Run {
        int first, last, top;  // tile columns (inclusive) and the row it started on
    };
    std::vector<Run> open;
    auto close = [&](const Run& run, int bottomRow) {
        out.push_back({run.first * tile, run.top * tile, std::min((run.last + 1) * tile, width),
                       std::min(bottomRow * tile, height)});
    };
    for (int r = 0; r < rows; ++r) {
        std::vector<Run> next;
        for (int c = 0; c < columns;) {
            auto at = [&](int col) {
                return covered[static_cast<size_t>(r) * static_cast<size_t>(columns) +
                               static_cast<size_t>(col)] != 0;
            };
            if (!at(c)) {
                ++c;
                continue;
            }
            Run run{c, c, r};
            while (c < columns && at(c)) run.last = c++;
            auto above = std::find_if(open.begin(), open.end(), [&](const Run& o) {
                return o.first == run.first && o.last == run.last;
            });
            if (above != open.end()) {
                run.top = above->top;
                open.erase(above);
            }
            next.push_back(run);
        }
        for (const Run& ended : open) close(ended, r);
        open = std::move(next);
    }
    for (const Run& ended : open) close(ended, rows);
    return out;
}

}  // namespace canopy::desktop
