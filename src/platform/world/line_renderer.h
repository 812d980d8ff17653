#pragma once
// A polyline drawn through its points (world space, or local to the object), tapering from
// startWidth to endWidth.
#include <vector>

#include "platform/component.h"
#include "platform/reflect.h"

namespace canopy {

class LineRenderer : public Component {
  public:
    std::vector<Vec3> positions;
    bool useWorldSpace = true;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color color = Color::white();

    int positionCount() const { return static_cast<int>(positions.size()); }
    void SetPosition(int index, Vec3 p) {
        if (index >= 0 && index < positionCount()) positions[static_cast<size_t>(index)] = p;
    }
    // The points in world space, whatever the setting.
    std::vector<Vec3> worldPositions() const {
        if (useWorldSpace) return positions;
        std::vector<Vec3> out;
        for (const Vec3& p : positions) out.push_back(transform().transformPoint(p));
        return out;
    }

    static void describe(Fields<LineRenderer>& f) {
        f.field("positions", &LineRenderer::positions)
            .field("useWorldSpace", &LineRenderer::useWorldSpace)
            .field("startWidth", &LineRenderer::startWidth)
            .field("endWidth", &LineRenderer::endWidth)
            .field("color", &LineRenderer::color);
    }
};

}  // namespace canopy
