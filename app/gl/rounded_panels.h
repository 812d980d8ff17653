#pragma once
// Rounded panels laid from pictures of their corners, painted into ImGui's font atlas once for
// every whole radius up to a limit: nine pieces (18 triangles) for a panel and eight for its
// outline, where ImGui's smoothed path takes about 60 and its smoothed stroke about 120. The
// software rasteriser pays for every triangle, and the labels over the world are redrawn every
// frame. Each picture keeps a pixel of margin outside its shape, so the texture's filtering
// smooths every edge, straight ones included, as a panel glides across pixels.
#include <imgui.h>

#include <array>

namespace canopy::desktop {

class RoundedPanels {
  public:
    static constexpr int kSmallestRadius = 2;  // points; below it a corner is hardly round
    static constexpr int kLargestRadius = 24;
    static constexpr float kOutline = 1.5f;  // points, inside the panel's edge

    // Makes room for the pictures in the atlas; call before the atlas is built.
    void reserve(ImFontAtlas& atlas);
    // Builds the atlas if need be and paints the pictures into its pixels; call before the
    // renderer uploads it.
    void paint(ImFontAtlas& atlas);

    // A panel filling lo..hi with corners of `radius` points, or its outline. False, with
    // nothing drawn, for a radius the pictures do not cover: the caller draws it itself. The
    // list's texture must be the font atlas.
    bool fill(ImDrawList& list, ImVec2 lo, ImVec2 hi, float radius, ImU32 col) const;
    bool outline(ImDrawList& list, ImVec2 lo, ImVec2 hi, float radius, ImU32 col) const;

  private:
    struct Picture {
        int rect = -1;  // the atlas's custom rectangle
        ImVec2 uv0{0, 0};
        bool painted = false;
    };
    enum Kind { kFill, kRing, kKinds };
    bool draw(ImDrawList& list, ImVec2 lo, ImVec2 hi, float radius, ImU32 col, Kind kind) const;

    std::array<std::array<Picture, kLargestRadius + 1>, kKinds> pictures_{};
    ImVec2 uvPerTexel_{0, 0};
};

}  // namespace canopy::desktop
