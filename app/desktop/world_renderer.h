#pragma once
// Draws the scene model in 3D: every enabled mesh renderer and skinned-mesh renderer as its
// primitive with its object's world transform, material colour and glow, lit by one directional
// light and a sky/ground ambient. Plants (skinned meshes with growth shapes) grow and deepen in
// colour as their shapes fall from 100 to 0; customers without a model of their own stand as
// simple figures coloured by kind. One instanced draw per primitive kind and pass keeps the
// software rasteriser's per-draw cost low.
#include <array>
#include <vector>

#include "desktop/gl.h"
#include "desktop/gl_program.h"
#include "platform/engine.h"
#include "platform/math.h"
#include "platform/world/renderer.h"

namespace canopy {
class Camera;
}

namespace canopy::desktop {

class WorldRenderer {
  public:
    WorldRenderer() = default;
    ~WorldRenderer();
    WorldRenderer(const WorldRenderer&) = delete;
    WorldRenderer& operator=(const WorldRenderer&) = delete;

    bool init();
    // Clears to the camera's background (or a dark grey without a camera) and draws the scene
    // as `camera` sees it into a viewport of the given pixel size.
    void draw(Engine& engine, Camera* camera, int width, int height);
    // Instances drawn in the last frame, for the frame statistics.
    int lastInstanceCount() const { return lastInstances_; }

  private:
    struct Instance {
        glm::mat4 model;
        Vec4 color;
        Vec4 emission;
    };
    static constexpr int kKinds = 5;
    struct MeshBuffers {
        GLuint vao = 0, vertices = 0, instances = 0;
        GLsizei vertexCount = 0;
    };
    using Batches = std::array<std::vector<Instance>, kKinds>;

    void collect(Engine& engine, Batches& opaque, Batches& blended);
    void drawBatches(const Batches& batches);

    GlProgram program_;
    std::array<MeshBuffers, kKinds> meshes_{};
    Batches opaque_, blended_;
    int lastInstances_ = 0;
};

}  // namespace canopy::desktop
