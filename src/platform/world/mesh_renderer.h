#pragma once
// Draws one primitive with its materials (see Renderer).
#include "platform/world/renderer.h"

namespace canopy {

class MeshRenderer : public Renderer {
  public:
    static void describe(Fields<MeshRenderer>& f) { describeRenderer(f); }
};

}  // namespace canopy
