#pragma once
// A room light: a point of light at its object, `color` times `intensity` falling off to nothing
// at `range` metres. The renderer lights with the lights nearest the camera; the one marked
// `main` in the room the player stands in also casts the shadows, looking along its object's
// down axis over `shadowSize` metres.
#include "platform/component.h"
#include "platform/math.h"
#include "platform/reflect.h"

namespace canopy {

class Light : public Component {
  public:
    Color color = Color::white();
    float intensity = 1;
    float range = 6;
    bool main = false;
    float shadowSize = 9;
    // The room's half extents around the light (x, z) that count as "in the room".
    Vec2 roomHalfSize{4, 4};

    static void describe(Fields<Light>& f) {
        f.field("color", &Light::color)
            .field("intensity", &Light::intensity)
            .field("range", &Light::range)
            .field("main", &Light::main)
            .field("shadowSize", &Light::shadowSize)
            .field("roomHalfSize", &Light::roomHalfSize);
    }
};

}  // namespace canopy
