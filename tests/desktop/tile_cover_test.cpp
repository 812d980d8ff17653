// The rectangles the HUD's picture is laid over: every pixel a box touches is in exactly one
// of them, and they are few.
#include "gl/tile_cover.h"

#include <gtest/gtest.h>

#include <vector>

using canopy::desktop::coverWithTiles;
using canopy::desktop::PixelBox;
using canopy::desktop::TileRect;

namespace {

struct Case {
    const char* name;
    std::vector<PixelBox> boxes;
    int width, height;
    size_t rectangles;  // how many the cover takes
    // Counted after clipping to the window: a box from 90 to 200 in a window of 100 touches the
    // tiles starting at 64 and 96, so 36 pixels each way.
    int coveredPixels;  // their area
};

TEST(TileCover, CoversEveryBoxOnceWithFewRectangles) {
    // 100 is no multiple of 32, so the last column and row of tiles are only 4 pixels wide.
    const int tile = 32;
    // The L touches one tile in the first row and three in each of the next two: seven tiles, in
    // two rectangles.
    const std::vector<Case> cases = {
        {"nothing", {}, 100, 100, 0, 0},
        {"a box inside one tile", {{3, 3, 10, 10}}, 100, 100, 1, 32 * 32},
        {"a box ending on a tile's edge takes no more", {{0, 0, 32, 64}}, 100, 100, 1, 32 * 64},
        {"a box across tiles", {{20, 20, 40, 40}}, 100, 100, 1, 64 * 64},
        {"two apart on one row", {{0, 0, 10, 10}, {70, 0, 80, 10}}, 100, 100, 2, 2 * 32 * 32},
        {"a column merges downwards", {{0, 0, 10, 90}}, 100, 100, 1, 32 * 96},
        {"an L is two", {{0, 0, 10, 70}, {0, 60, 70, 70}}, 100, 100, 2, 7 * 32 * 32},
        {"clipped at the window's edge", {{90, 90, 200, 200}}, 100, 100, 1, 36 * 36},
        {"outside the window", {{-50, -50, -1, -1}, {150, 0, 160, 10}}, 100, 100, 0, 0},
        {"empty boxes", {{10, 10, 10, 20}, {10, 10, 20, 10}}, 100, 100, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<TileRect> rects = coverWithTiles(c.boxes, c.width, c.height, tile);
        EXPECT_EQ(rects.size(), c.rectangles);
        std::vector<int> hits(static_cast<size_t>(c.width * c.height), 0);
        int area = 0;
        for (const TileRect& r : rects) {
            // These bounds must hold before the counting below, which would otherwise index
            // outside hits; a failed ASSERT leaves the test.
            ASSERT_LE(0, r.x0);
            ASSERT_LT(r.x0, r.x1);
            ASSERT_LE(r.x1, c.width);
            ASSERT_LE(0, r.y0);
            ASSERT_LT(r.y0, r.y1);
            ASSERT_LE(r.y1, c.height);
            area += (r.x1 - r.x0) * (r.y1 - r.y0);
            for (int y = r.y0; y < r.y1; ++y)
                for (int x = r.x0; x < r.x1; ++x) ++hits[static_cast<size_t>(y * c.width + x)];
        }
        EXPECT_EQ(area, c.coveredPixels);
        // Zero is fine here, since pixels outside the cover stay uncounted.
        for (int h : hits) ASSERT_LE(h, 1) << "rectangles overlap";
        // The start is cut down to a whole pixel and the end compared as a float, so partly
        // touched pixels count too. Empty boxes and those outside the window run no iterations.
        for (const PixelBox& b : c.boxes)
            for (int y = std::max(0, static_cast<int>(b.y0)); y < std::min<float>(b.y1, c.height);
                 ++y)
                for (int x = std::max(0, static_cast<int>(b.x0));
                     x < std::min<float>(b.x1, c.width); ++x)
                    ASSERT_EQ(hits[static_cast<size_t>(y * c.width + x)], 1) << x << "," << y;
    }
}

}  // namespace
