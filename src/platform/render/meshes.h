#pragma once
// Vertex data of every model the world is drawn with, made by our own code at load time: the
// primitives renderers name (each fits the unit cube centred on its object, the plane a 1 x 1
// quad facing +y, so an object's scale is its size) and the modelled pieces (lathed pots and
// bottles, serrated palmate leaves, stems, buds, people's limbs and heads, lamps and fans).
// Triangles in any winding: a renderer that culls back faces winds the closed models itself
// (the desktop one does), and draws the open ones (leaves, hair, shades, pot bands) two-sided.
#include <string_view>
#include <vector>

#include "platform/math.h"
#include "platform/world/renderer.h"

namespace canopy::render {

struct MeshVertex {
    Vec3 position;
    Vec3 normal;
};

enum class Model {
    Box,
    Cylinder,
    Sphere,
    Capsule,
    Plane,
    PotBase,    // the pot's three bands, each fitted to its piece's unit cube: foot,
    PotMid,     // wall,
    PotRim,     // and the lip with its rolled rim (open at the top, inner wall shown)
    Soil,       // a lumpy disc, radius 0.5, y 0 to 0.15
    Stem,       // tapered, y 0 to 1, radius 0.5 at the foot
    Leaf,       // palmate, seven serrated leaflets fanning from the origin along +z, length 1
    Bud,        // a knobbly cola, y 0 to 1, radius 0.5
    Bottle,     // lathed watering bottle, y 0 to 1 with the spout at the top
    Stream,     // a falling ribbon of water, y 0 (spout) to -1 (the soil), radius 0.5
    Limb,       // arm or leg hanging from its joint at the origin down to y -1, radius 0.5
    Torso,      // tapered body, y 0 (hips) to 1 (shoulders)
    Head,       // egg-shaped, radius 0.5, centred
    Hair,       // short hair: a cap over the head's upper back
    LongHair,   // hair down to the shoulders
    Shade,      // lamp shade: an open cone, y 0 (top) to -1 (rim)
    FanBlades,  // three blades in the xy plane, radius 0.5
    PanelBox,   // the box with each face cut into a grid: large walls and floors, so light
                // worked out at the corners still falls off across them
    Footprint,  // a shoe's print on the floor: heel and sole pads, flat at y 0, heel at z 0,
                // toe at z 1
    Count
};

constexpr int kModelCount = static_cast<int>(Model::Count);

// The model a primitive kind is drawn with; Model::Count for MeshKind::None.
Model modelOf(MeshKind kind);
// The model of that name ("pot-base", "leaf", ...), or Model::Count when there is none.
Model modelNamed(std::string_view name);
// The name of a model ("box", "pot-rim", ...): the primitives' own names for primitives.
std::string_view modelName(Model model);
// How finely a model is cut: in full for close up, coarser for when it is a few tens of pixels
// across on screen (fewer teeth on a leaf, fewer facets on a head), coarsest for a few pixels.
enum class Cut { Near, Far, Tiny };
constexpr int kCutCount = 3;

// The model's triangles at that cut, or nothing when the model has no cut of its own there
// (the next finer one serves).
std::vector<MeshVertex> buildModel(Model model, Cut cut = Cut::Near);

}  // namespace canopy::render
