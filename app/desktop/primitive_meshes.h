#pragma once
// Low-poly vertex data for the primitives renderers name. Every primitive fits the unit cube
// centred on its object (the plane is a 1 x 1 quad facing +y), so an object's scale is its size.
#include <vector>

#include "platform/math.h"
#include "platform/world/renderer.h"

namespace canopy::desktop {

struct MeshVertex {
    Vec3 position;
    Vec3 normal;
};

// Triangles, counter-clockwise seen from outside. Empty for MeshKind::None.
std::vector<MeshVertex> primitiveMesh(MeshKind kind);

}  // namespace canopy::desktop
