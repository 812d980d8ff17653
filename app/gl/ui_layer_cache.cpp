/*
 * Compares each frame's layer with a copy of the last one and chooses between drawing its
 * triangles and laying a stored picture. The first frame of new content is drawn directly and
 * remembered, the second equal one renders the picture and works out the tiles it covers, and
 * later ones only lay those tiles. Any difference drops the picture and starts again. The picture
 * is rendered before the tiles are uploaded, because that step creates the GL objects the upload
 * uses.
 */
#include "gl/ui_layer_cache.h"

#include <backends/imgui_impl_opengl3.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "gl/tile_cover.h"

namespace canopy::desktop {
namespace {

// The picture is laid over square tiles of this many pixels wherever the layer draws.
constexpr int kTile = 32;

const char* kVertexShader = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
out vec2 vUv;
void main() {
    vUv = aUv;
    gl_Position = vec4(aPosition, 0.0, 1.0);
}
)";

}  // namespace

// Copies the frame's display position, size and scale but only borrows the lists: the array behind
// `lists` must outlive the returned value.
ImDrawData drawDataOf(const ImDrawData& frame, ImDrawList* const* lists, int count) {
    ImDrawData part = frame;
    part.CmdLists = const_cast<ImDrawList**>(lists);
    part.CmdListsCount = count;
    part.TotalVtxCount = part.TotalIdxCount = 0;
    for (int i = 0; i < count; ++i) {
        part.TotalVtxCount += lists[i]->VtxBuffer.Size;
        part.TotalIdxCount += lists[i]->IdxBuffer.Size;
    }
    return part;
}

// Needs the GL context current. The ids are still 0 if no picture was ever attempted.
UiLayerCache::~UiLayerCache() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (texture_) glDeleteTextures(1, &texture_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (buffer_) glDeleteBuffers(1, &buffer_);
}

void UiLayerCache::draw(const ImDrawList& layer, const ImDrawData& frame) {
    const int w = static_cast<int>(frame.DisplaySize.x * frame.FramebufferScale.x);
    const int h = static_cast<int>(frame.DisplaySize.y * frame.FramebufferScale.y);
    fromPicture_ = false;
    ImDrawList* list = const_cast<ImDrawList*>(&layer);
    ImDrawData one = drawDataOf(frame, &list, 1);
    if (w <= 0 || h <= 0 || layer.VtxBuffer.Size == 0) {
        // With the commands forgotten, a layer that comes back with commands fails the count
        // check, so it is drawn directly and remembered before it is pictured again.
        pictured_ = false;
        commands_.clear();
        return;
    }
    // While pictures are off the copy is not refreshed, but the picture is still marked stale.
    // Turning them on again therefore cannot show an old picture: a match with the older copy
    // renders a new one.
    if (straight_ || !sameAsLast(layer, w, h)) {
        if (!straight_) remember(layer, w, h);
        pictured_ = false;
        ImGui_ImplOpenGL3_RenderDrawData(&one);
        return;
    }
    if (!pictured_) {
        // A failure turns pictures off for later frames too, until setPictures(true) asks again.
        // This frame is still drawn, directly.
        if (!takePicture(one, w, h)) {
            straight_ = true;
            ImGui_ImplOpenGL3_RenderDrawData(&one);
            return;
        }
        coverTiles(layer, frame, w, h);
        pictured_ = true;
    }
    layPicture(w, h);
    fromPicture_ = true;
}

// The cheap checks come first, and the counts must agree before memcmp, which reads as many bytes
// as the remembered copy holds.
bool UiLayerCache::sameAsLast(const ImDrawList& layer, int width, int height) const {
    if (width != width_ || height != height_) return false;
    if (static_cast<size_t>(layer.VtxBuffer.Size) != vertices_.size() ||
        static_cast<size_t>(layer.IdxBuffer.Size) != indices_.size() ||
        static_cast<size_t>(layer.CmdBuffer.Size) != commands_.size())
        return false;
    for (int i = 0; i < layer.CmdBuffer.Size; ++i) {
        const ImDrawCmd& c = layer.CmdBuffer[i];
        if (c.UserCallback) return false;  // what a callback draws cannot be compared
        if (!(Command::of(c) == commands_[static_cast<size_t>(i)])) return false;
    }
    return std::memcmp(layer.VtxBuffer.Data, vertices_.data(),
                       vertices_.size() * sizeof(ImDrawVert)) == 0 &&
           std::memcmp(layer.IdxBuffer.Data, indices_.data(),
                       indices_.size() * sizeof(ImDrawIdx)) == 0;
}

// Copies the data rather than keeping a pointer, since ImGui refills its lists each frame.
// Callbacks are not stored; sameAsLast refuses any layer that has one, so such a layer is always
// drawn directly.
void UiLayerCache::remember(const ImDrawList& layer, int width, int height) {
    width_ = width;
    height_ = height;
    vertices_.assign(layer.VtxBuffer.Data, layer.VtxBuffer.Data + layer.VtxBuffer.Size);
    indices_.assign(layer.IdxBuffer.Data, layer.IdxBuffer.Data + layer.IdxBuffer.Size);
    commands_.clear();
    for (const ImDrawCmd& c : layer.CmdBuffer) commands_.push_back(Command::of(c));
}

bool UiLayerCache::takePicture(const ImDrawData& one, int width, int height) {
    if (!program_.id() && !program_.build(kVertexShader, kTextureCopyFragmentShader)) return false;
    if (!framebuffer_) {
        glGenFramebuffers(1, &framebuffer_);
        glGenTextures(1, &texture_);
        glGenVertexArrays(1, &vao_);
        glGenBuffers(1, &buffer_);
    }
    // The caller's framebuffer is bound again on both ways out below, because the picture, or on
    // failure the layer itself, is drawn into it next.
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    if (textureWidth_ != width || textureHeight_ != height) {
        // Laid pixel for pixel: nothing to smooth.
        makeWindowOrderTexture(texture_, width, height, GL_NEAREST);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
        textureWidth_ = width;
        textureHeight_ = height;
    }
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
        return false;
    }
    glViewport(0, 0, width, height);
    // glClear obeys the scissor test, so a rectangle left over from earlier drawing would keep old
    // pixels in the rest of the picture.
    glDisable(GL_SCISSOR_TEST);
    // Alpha must start at 0 so that the picture records coverage. White at half alpha is stored as
    // 0.5 with alpha 0.5; laid over 0.2 it gives 0.5 + 0.2 * 0.5 = 0.6, the same as drawing it
    // directly.
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    ImGui_ImplOpenGL3_RenderDrawData(const_cast<ImDrawData*>(&one));
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    return true;
}

// Takes the bounding box of each triangle, cut to its command's clip rectangle, and turns the
// tiles those boxes touch into the vertices layPicture draws. The result stays valid as long as
// the picture does, so it is built once per picture.
void UiLayerCache::coverTiles(const ImDrawList& layer, const ImDrawData& frame, int width,
                              int height) {
    const ImVec2 origin = frame.DisplayPos, scale = frame.FramebufferScale;
    auto pixel = [&](ImVec2 p) {
        return ImVec2((p.x - origin.x) * scale.x, (p.y - origin.y) * scale.y);
    };
    std::vector<PixelBox> boxes;
    for (const ImDrawCmd& c : layer.CmdBuffer) {
        const ImVec2 clipLo = pixel({c.ClipRect.x, c.ClipRect.y});
        const ImVec2 clipHi = pixel({c.ClipRect.z, c.ClipRect.w});
        for (unsigned e = 0; e + 2 < c.ElemCount; e += 3) {
            // Starting from the swapped clip corners makes triangles outside the clip come out
            // empty. With a clip of 100..200, a triangle at 150..250 becomes 150..200, while one
            // at 250..300 becomes 200..200, which coverWithTiles skips.
            PixelBox b{clipHi.x, clipHi.y, clipLo.x, clipLo.y};
            for (unsigned k = 0; k < 3; ++k) {
                const ImDrawIdx index = layer.IdxBuffer[static_cast<int>(c.IdxOffset + e + k)];
                // Indices count from the command's own vertex offset, not from the start of the
                // list.
                const ImVec2 p = pixel(layer.VtxBuffer[static_cast<int>(c.VtxOffset + index)].pos);
                b = {std::min(b.x0, p.x), std::min(b.y0, p.y), std::max(b.x1, p.x),
                     std::max(b.y1, p.y)};
            }
            boxes.push_back({std::max(b.x0, clipLo.x), std::max(b.y0, clipLo.y),
                             std::min(b.x1, clipHi.x), std::min(b.y1, clipHi.y)});
        }
    }
    // Two triangles a rectangle: clip-space corners and picture coordinates, y up.
    std::vector<float> v;
    const float fw = static_cast<float>(width), fh = static_cast<float>(height);
    for (const TileRect& r : coverWithTiles(boxes, width, height, kTile)) {
        const float x0 = static_cast<float>(r.x0) / fw, x1 = static_cast<float>(r.x1) / fw;
        // Tiles count y downwards and GL upwards, so the lower edge r.y1 gives the smaller y. In a
        // height of 640, a tile at 32..64 becomes 0.9..0.95, or 0.8..0.9 in clip space.
        const float y0 = 1.0f - static_cast<float>(r.y1) / fh;
        const float y1 = 1.0f - static_cast<float>(r.y0) / fh;
        for (const auto& [x, y] :
             {std::pair{x0, y0}, {x1, y0}, {x1, y1}, {x0, y0}, {x1, y1}, {x0, y1}}) {
            v.push_back(x * 2 - 1);
            v.push_back(y * 2 - 1);
            v.push_back(x);
            v.push_back(y);
        }
    }
    // Four floats make a vertex. A count of 0, when everything was clipped away, makes layPicture
    // return at once.
    rectangleVertices_ = static_cast<GLsizei>(v.size() / 4);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(float)), v.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    // The vertex array keeps the buffer bound at this call, so GL_ARRAY_BUFFER can be unbound
    // afterwards and layPicture need bind only the vertex array.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float),
                          reinterpret_cast<void*>(2 * sizeof(float)));
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void UiLayerCache::layPicture(int width, int height) {
    if (rectangleVertices_ == 0) return;
    // Sets the state it relies on instead of trusting what was left behind: a scissor, depth test
    // or culling still on could drop parts of the rectangles.
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    // The picture holds colours already weighted by their coverage (ImGui's blending into a
    // clear target leaves them so): laid "one, one minus alpha" it gives what drawing the
    // layer itself would have.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(program_.id());
    glUniform1i(program_.uniform("uTexture"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, rectangleVertices_);
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glUseProgram(0);
    // Blending, scissor, depth test and culling are all off on return and are not restored, so
    // drawing that needs them must enable them itself.
    glDisable(GL_BLEND);
}

}  // namespace canopy::desktop
