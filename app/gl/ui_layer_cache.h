#pragma once
// Draws a layer of the UI (the HUD and what lies on it) over the window. While the layer
// changes from frame to frame it goes straight through; once a frame repeats the last one, it
// is drawn once into a picture, and from then on the picture is laid over only the tiles the
// layer covers. A software rasteriser pays for every small triangle of the layer's text and
// rounded panels each time it draws them, and next to nothing for a few rectangles of a
// picture; the HUD changes on a sale or a tap, not every frame.
#include <imgui.h>

#include <vector>

#include "gl/gl.h"
#include "gl/gl_program.h"

namespace canopy::desktop {

// `frame`'s draw data narrowed to `count` of its lists (or of others drawn the same frame),
// with its totals for them.
ImDrawData drawDataOf(const ImDrawData& frame, ImDrawList* const* lists, int count);

class UiLayerCache {
  public:
    UiLayerCache() = default;
    ~UiLayerCache();
    UiLayerCache(const UiLayerCache&) = delete;
    UiLayerCache& operator=(const UiLayerCache&) = delete;

    // Draws `layer` over what the window holds, at the display size and scale of `frame`
    // (ImGui's draw data for the same frame), with ImGui's OpenGL back end.
    void draw(const ImDrawList& layer, const ImDrawData& frame);
    // Off, the layer always goes straight through.
    void setPictures(bool on) { straight_ = !on; }
    // Whether the last draw laid the picture rather than the layer's own triangles.
    bool lastFromPicture() const { return fromPicture_; }

  private:
    struct Command {
        ImVec4 clip;
        ImTextureID texture;
        unsigned vertexOffset, indexOffset, elements;
        bool operator==(const Command& o) const {
            return clip.x == o.clip.x && clip.y == o.clip.y && clip.z == o.clip.z &&
                   clip.w == o.clip.w && texture == o.texture && vertexOffset == o.vertexOffset &&
                   indexOffset == o.indexOffset && elements == o.elements;
        }
        static Command of(const ImDrawCmd& c) {
            return {c.ClipRect, c.TextureId, c.VtxOffset, c.IdxOffset, c.ElemCount};
        }
    };
    bool sameAsLast(const ImDrawList& layer, int width, int height) const;
    void remember(const ImDrawList& layer, int width, int height);
    bool takePicture(const ImDrawData& one, int width, int height);
    void coverTiles(const ImDrawList& layer, const ImDrawData& frame, int width, int height);
    void layPicture(int width, int height);

    std::vector<ImDrawVert> vertices_;
    std::vector<ImDrawIdx> indices_;
    std::vector<Command> commands_;
    int width_ = 0, height_ = 0;
    bool pictured_ = false;  // the picture shows what the remembered layer draws
    bool fromPicture_ = false;
    bool straight_ = false;  // no pictures (asked so, or none can be drawn here)

    GlProgram program_;
    GLuint framebuffer_ = 0, texture_ = 0, vao_ = 0, buffer_ = 0;
    int textureWidth_ = 0, textureHeight_ = 0;
    GLsizei rectangleVertices_ = 0;
};

}  // namespace canopy::desktop
