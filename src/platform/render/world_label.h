#pragma once
// A name shown over an object in the world (a customer's), `height` metres above it. The label
// is hidden when something other than the object itself stands between it and the camera.
#include <string>

#include "platform/component.h"
#include "platform/reflect.h"

namespace canopy {

class WorldLabel : public Component {
  public:
    std::string text;
    float height = 2.05f;
    float maxDistance = 14;

    static void describe(Fields<WorldLabel>& f) {
        f.field("text", &WorldLabel::text)
            .field("height", &WorldLabel::height)
            .field("maxDistance", &WorldLabel::maxDistance);
    }
};

}  // namespace canopy
