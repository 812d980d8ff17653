#pragma once
// A deformable model: a renderer with blend-shape weights (0..100) by index. The weights shape
// what is drawn (a plant's growth); setting an index past the end grows the list.
#include <vector>

#include "platform/world/renderer.h"

namespace canopy {

class SkinnedMeshRenderer : public Renderer {
  public:
    std::vector<float> blendShapeWeights;

    void SetBlendShapeWeight(int index, float weight) {
        if (index < 0) return;
        if (static_cast<size_t>(index) >= blendShapeWeights.size()) {
            blendShapeWeights.resize(static_cast<size_t>(index) + 1, 0.0f);
        }
        blendShapeWeights[static_cast<size_t>(index)] = weight;
    }
    float GetBlendShapeWeight(int index) const {
        if (index < 0 || static_cast<size_t>(index) >= blendShapeWeights.size()) return 0.0f;
        return blendShapeWeights[static_cast<size_t>(index)];
    }
    int blendShapeCount() const { return static_cast<int>(blendShapeWeights.size()); }

    static void describe(Fields<SkinnedMeshRenderer>& f) {
        describeRenderer(f);
        f.field("blendShapeWeights", &SkinnedMeshRenderer::blendShapeWeights);
    }
};

}  // namespace canopy
