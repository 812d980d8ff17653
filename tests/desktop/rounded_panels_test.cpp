// Rounded panels from corner pictures: laid through a small rasteriser that samples the atlas
// as the GPU would (bilinear, at pixel centres), a panel and its outline cover each pixel as
// much as the exact rounded shape does, in a few pieces; radii the pictures lack are left to
// the caller.
#include "gl/rounded_panels.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <vector>

using canopy::desktop::RoundedPanels;

namespace {

// Each test gets its own ImGui context with one open frame. The panels draw into that frame's
// background list, and rasterise() turns the list's triangles back into coverage without a GPU.
class RoundedPanelsTest : public ::testing::Test {
  protected:
    // The order matters: ImGui takes custom space in a font atlas before it is built, so reserve()
    // comes ahead of paint(), and the pixels are fetched only once the pictures are in them.
    // NewFrame() then needs the built atlas and the display size.
    void SetUp() override {
        ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;  // no imgui.ini left in the working folder
        io.Fonts->AddFontDefault();
        panels_.reserve(*io.Fonts);
        panels_.paint(*io.Fonts);
        io.Fonts->GetTexDataAsRGBA32(&pixels_, &width_, &height_);
        io.DisplaySize = {200, 200};
        io.DeltaTime = 1.0f / 60.0f;
        ImGui::NewFrame();
        list_ = ImGui::GetBackgroundDrawList();
    }
    // The frame is closed without being rendered. Destroying the context frees the atlas and the
    // draw list, so pixels_ and list_ must not be used after this.
    void TearDown() override {
        ImGui::EndFrame();
        ImGui::DestroyContext();
    }

    // Alpha of one atlas texel, from 0 to 1. Coordinates are clamped because sample() asks for
    // neighbours one step outside the atlas when a uv lies at its border.
    float texel(int x, int y) const {
        x = std::clamp(x, 0, width_ - 1), y = std::clamp(y, 0, height_ - 1);
        return static_cast<float>(pixels_[(y * width_ + x) * 4 + 3]) / 255.0f;
    }
    float sample(ImVec2 uv) const {
        // Texel centres sit at half positions, hence the 0.5: in an atlas 512 wide, u = 0.5 gives
        // x = 255.5, an equal blend of texels 255 and 256.
        const float x = uv.x * static_cast<float>(width_) - 0.5f;
        const float y = uv.y * static_cast<float>(height_) - 0.5f;
        const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
        const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
        return (texel(x0, y0) * (1 - fx) + texel(x0 + 1, y0) * fx) * (1 - fy) +
               (texel(x0, y0 + 1) * (1 - fx) + texel(x0 + 1, y0 + 1) * fx) * fy;
    }
    // The coverage the list's triangles lay on each pixel of a size x size picture.
    std::vector<float> rasterise(int size) const {
        std::vector<float> out(static_cast<size_t>(size * size), 0.0f);
        for (int i = 0; i + 2 < list_->IdxBuffer.Size; i += 3) {
            const ImDrawVert& a = list_->VtxBuffer[list_->IdxBuffer[i]];
            const ImDrawVert& b = list_->VtxBuffer[list_->IdxBuffer[i + 1]];
            const ImDrawVert& c = list_->VtxBuffer[list_->IdxBuffer[i + 2]];
            // Twice the signed area of the triangle. Dividing the edge values by it makes the
            // weights positive inside for either winding and lets them sum to 1; triangles of no
            // area are skipped, as they would divide by zero.
            const float area = (b.pos.x - a.pos.x) * (c.pos.y - a.pos.y) -
                               (c.pos.x - a.pos.x) * (b.pos.y - a.pos.y);
            if (std::abs(area) < 1e-6f) continue;
            for (int y = 0; y < size; ++y)
                for (int x = 0; x < size; ++x) {
                    // Nudged off the centre: a pixel on the edge two pieces share is in one.
                    const float px = static_cast<float>(x) + 0.5f + 1e-3f;
                    const float py = static_cast<float>(y) + 0.5f + 2e-3f;
                    auto edge = [&](const ImDrawVert& p, const ImDrawVert& q) {
                        return ((q.pos.x - p.pos.x) * (py - p.pos.y) -
                                (px - p.pos.x) * (q.pos.y - p.pos.y)) /
                               area;
                    };
                    // Each weight comes from the edge opposite its vertex: edge(b, c) is 1 at a
                    // and 0 along the side from b to c.
                    const float wa = edge(b, c), wb = edge(c, a), wc = edge(a, b);
                    if (wa < 0 || wb < 0 || wc < 0) continue;
                    const ImVec2 uv{a.uv.x * wa + b.uv.x * wb + c.uv.x * wc,
                                    a.uv.y * wa + b.uv.y * wb + c.uv.y * wc};
                    // Added, not overwritten, so pieces that overlap show up as too much coverage
                    // and gaps as too little. Vertex colour is ignored, which is why the tests
                    // draw in opaque white.
                    out[static_cast<size_t>(y * size + x)] += sample(uv);
                }
        }
        return out;
    }

    RoundedPanels panels_;
    // Owned by the ImGui context, as the atlas owns pixels_; the fixture frees neither.
    ImDrawList* list_ = nullptr;
    unsigned char* pixels_ = nullptr;
    int width_ = 0, height_ = 0;
};

// Measures from the nearest point of the inner rectangle that joins the corner centres. With lo
// {6, 8}, hi {50, 30} and r 7, the point (7, 9) clamps to (13, 15), a squared distance of 72
// against 49, so it is outside. Both sides must be at least 2r long, or the clamp bounds cross.
bool inRounded(float x, float y, ImVec2 lo, ImVec2 hi, float r) {
    if (x < lo.x || y < lo.y || x > hi.x || y > hi.y) return false;
    const float cx = std::clamp(x, lo.x + r, hi.x - r), cy = std::clamp(y, lo.y + r, hi.y - r);
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
}

// The exact shape's share of each pixel, by many samples.
std::vector<float> exact(int size, ImVec2 lo, ImVec2 hi, float r, bool ring) {
    // A ring is the shape minus itself inset by t. Taking t off the radius as well keeps the
    // corner centres where they were, so the band is equally wide round the bends.
    const float t = RoundedPanels::kOutline;
    std::vector<float> out(static_cast<size_t>(size * size), 0.0f);
    constexpr int n = 16;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            int in = 0;
            for (int sy = 0; sy < n; ++sy)
                for (int sx = 0; sx < n; ++sx) {
                    const float px = static_cast<float>(x) + (sx + 0.5f) / n;
                    const float py = static_cast<float>(y) + (sy + 0.5f) / n;
                    const bool inside = inRounded(px, py, lo, hi, r) &&
                                        !(ring && inRounded(px, py, {lo.x + t, lo.y + t},
                                                            {hi.x - t, hi.y - t}, r - t));
                    in += inside ? 1 : 0;
                }
            out[static_cast<size_t>(y * size + x)] = static_cast<float>(in) / (n * n);
        }
    return out;
}

TEST_F(RoundedPanelsTest, APanelAndItsOutlineCoverWhatTheRoundedShapeCovers) {
    struct Case {
        const char* name;
        ImVec2 lo, hi;
        float radius;
        float tolerance;  // per pixel
    };
    const Case cases[] = {
        {"on whole pixels", {6, 8}, {50, 30}, 7, 0.04f},
        {"a large radius", {4, 4}, {60, 60}, RoundedPanels::kLargestRadius, 0.04f},
        {"the smallest radius", {5, 5}, {20, 14}, RoundedPanels::kSmallestRadius, 0.04f},
        {"a radius between whole ones is rounded", {6, 6}, {40, 30}, 5.3f, 0.04f},
        // Off the pixel grid the filtering spreads an edge over two pixels, as smoothing does.
        {"between pixels", {6.25f, 8.25f}, {50.25f, 30.25f}, 7, 0.3f},
    };
    constexpr int size = 64;
    for (const Case& c : cases)
        for (bool ring : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (ring ? ", outline" : ", fill"));
            // The list is shared by all cases, so it is emptied for each; otherwise earlier
            // triangles would count towards this one. The reset also drops the clip and texture
            // stacks, which are pushed again.
            list_->_ResetForNewFrame();
            list_->PushClipRectFullScreen();
            list_->PushTextureID(ImGui::GetIO().Fonts->TexID);
            const bool drawn = ring ? panels_.outline(*list_, c.lo, c.hi, c.radius, IM_COL32_WHITE)
                                    : panels_.fill(*list_, c.lo, c.hi, c.radius, IM_COL32_WHITE);
            ASSERT_TRUE(drawn);
            // 18 triangles are nine quads, a three by three grid; 16 are the eight left when an
            // outline has no middle.
            EXPECT_EQ(list_->IdxBuffer.Size / 3, ring ? 16 : 18);
            const std::vector<float> got = rasterise(size);
            // The expected shape uses the whole radius, so 5.3 is compared with an exact radius of
            // 5.
            const std::vector<float> want = exact(size, c.lo, c.hi, std::round(c.radius), ring);
            float worst = 0, total = 0, wanted = 0;
            for (size_t i = 0; i < got.size(); ++i) {
                worst = std::max(worst, std::abs(got[i] - want[i]));
                total += got[i], wanted += want[i];
            }
            EXPECT_LE(worst, c.tolerance);
            // The sum catches a small error of one sign that the per-pixel limit lets through. The
            // 44 by 22 fill with radius 7 covers about 926 pixels, so it may be off by about 18.5.
            EXPECT_NEAR(total, wanted, wanted * 0.02f);
        }
}

TEST_F(RoundedPanelsTest, RadiiThePicturesLackAreLeftToTheCaller) {
    struct Case {
        const char* name;
        ImVec2 lo, hi;
        float radius;
    };
    // The panel for the too large radius is 200 wide, so that the radius and not a lack of room is
    // what gets refused. In the thin one, a height of 3 cannot hold two corners of radius 8.
    const Case cases[] = {
        {"too small a radius", {0, 0}, {40, 40}, 1.2f},
        {"too large a radius", {0, 0}, {200, 200}, RoundedPanels::kLargestRadius + 1.0f},
        {"a panel too thin for a round corner", {0, 0}, {40, 3}, 8},
        {"an empty panel", {10, 10}, {10, 10}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        list_->_ResetForNewFrame();
        list_->PushClipRectFullScreen();
        EXPECT_FALSE(panels_.fill(*list_, c.lo, c.hi, c.radius, IM_COL32_WHITE));
        EXPECT_FALSE(panels_.outline(*list_, c.lo, c.hi, c.radius, IM_COL32_WHITE));
        // A refusal must also leave the list untouched, or a caller that then draws the panel its
        // own way would paint over leftover pieces.
        EXPECT_EQ(list_->IdxBuffer.Size, 0);
    }
}

}  // namespace
