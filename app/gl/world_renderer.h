#pragma once
// Draws the render model in 3D with the GLES 3.0 subset: every item as its model, instanced
// per model (one draw per model and pass keeps the software rasteriser's per-draw cost low),
// lit in linear colour by a sky/ground ambient, the room lights nearest the eye and the
// shadow of the main light of the player's room, with procedural patterns, fog, tone mapping
// and sRGB output.
#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "gl/frame_stats.h"
#include "gl/gl.h"
#include "gl/gl_program.h"
#include "platform/math.h"
#include "platform/render/render_model.h"

namespace canopy::desktop {

class WorldRenderer {
  public:
    WorldRenderer() = default;
    ~WorldRenderer();
    WorldRenderer(const WorldRenderer&) = delete;
    WorldRenderer& operator=(const WorldRenderer&) = delete;

    bool init();
    // Clears to the view's background and draws the model for a window of the given size,
    // off screen when it is drawn at a share of the window. The drawing is handed to the GL
    // at once: a software rasteriser's threads fill it in while the caller builds its UI.
    void draw(const render::RenderModel& model, int width, int height);
    // Lays the world drawn off screen on the window; nothing when it was drawn there.
    void present();
    // On a software rasteriser the triangles go to its threads in parts of about this many,
    // so they fill in one part while this thread works out the corners of the next; 0 (for
    // hardware) hands each pass over whole.
    void setHandOver(int triangles) { handOver_ = std::max(triangles, 0); }
    FrameCounts lastCounts() const { return counts_; }
    // The share of the window's width and height the world is drawn at (then scaled up to
    // it): 1 draws at the window's own size.
    void setScale(float scale) { scale_ = std::clamp(scale, 0.25f, 1.0f); }
    float scale() const { return scale_; }

  private:
    struct Instance {
        Vec4 model0, model1, model2, model3;
        Vec4 color;
        Vec4 emission;  // rgb glow, a roughness
        Vec4 params;    // x pattern layer, y pattern repeats per metre
    };
    struct ModelRange {
        GLint first = 0;
        GLsizei count = 0;
    };
    // One list per model for the patterned program, then one per model for the plain one
    // (items without a pattern), then both again for each coarser cut of the models.
    static constexpr int kSlots = 2 * render::kCutCount * render::kModelCount;
    using Batches = std::array<std::vector<Instance>, kSlots>;
    static size_t slotOf(int model, bool plain, render::Cut cut) {
        return static_cast<size_t>(model + render::kModelCount *
                                               ((plain ? 1 : 0) + 2 * static_cast<int>(cut)));
    }
    struct Caster {
        render::Model model;
        glm::mat4 world;
        int steadyFrames;  // frames in a row it has stood where it stands
    };

    void drawScene(const render::RenderModel& model, int width, int height, GLuint framebuffer);
    bool resizeTarget(int width, int height);
    void releaseTarget();
    // Sorts the items in view into the scene's batches, each at the cut its size on a target
    // `height` pixels high asks for.
    void collect(const render::RenderModel& model, int height);
    // Draws the main light's shadow map and returns the depth texture to sample.
    GLuint drawShadowMap(const render::RenderModel& model, const glm::mat4& lightViewProjection);
    // Draws each model's instances, the closed models' back faces culled if `cull` says so.
    // `scene` switches between the patterned and the plain program by half; otherwise the
    // program in use draws everything.
    void drawBatches(const Batches& batches, bool cull = true, bool scene = false);
    void setSceneUniforms(const GlProgram& program, const render::RenderModel& model,
                          const glm::mat4& viewProjection, const glm::mat4& shadowMatrix,
                          bool shadows, const std::vector<int>& lights);
    void setCulling(bool on);

    GlProgram program_, plainProgram_, depthProgram_, presentProgram_, smoothProgram_;
    GLuint presentVao_ = 0;
    // The world smoothed along its edges and sharpened elsewhere, at its own size, before it
    // is laid up to the window.
    GLuint smoothed_ = 0, smoothedColor_ = 0;
    bool windowDepth_ = true;
    GLuint vao_ = 0, vertices_ = 0, instances_ = 0, indices_ = 0;
    GLuint patterns_ = 0;
    GLuint shadowTexture_ = 0, shadowFramebuffer_ = 0;
    // The shadow of what stood still, kept from frame to frame: a frame redraws only what
    // moved over a copy of it, and nothing at all while nothing moves.
    GLuint stillTexture_ = 0, stillFramebuffer_ = 0;
    std::uint64_t stillKey_ = 0;
    bool stillDrawn_ = false;
    std::vector<Caster> lastCasters_, casterList_;
    bool culling_ = false;
    GLuint sceneFramebuffer_ = 0;
    GLuint target_ = 0, targetColor_ = 0, targetDepth_ = 0;
    int targetWidth_ = 0, targetHeight_ = 0;
    float scale_ = 1;
    bool offscreen_ = false;
    int windowWidth_ = 0, windowHeight_ = 0;
    int handOver_ = 0;
    long pending_ = 0;  // triangles drawn since the last hand-over
    static constexpr int kShadowSize = 512;
    // Each model's triangles at each cut (a finer cut's where it has none of its own).
    std::array<std::array<ModelRange, render::kModelCount>, render::kCutCount> cuts_{};
    // Solid items of closed models with a mirroring transform: their faces wind the other way.
    // Closed ones the near plane cuts are drawn with both faces.
    Batches opaque_, mirrored_, twoSided_, blended_, still_, movers_;
    std::vector<std::pair<float, int>> order_;
    FrameCounts counts_;
};

}  // namespace canopy::desktop
