#pragma once
// The part of the screen that turns the view: drags of pointers that went down on the right
// side of the screen (from `screenSplit` of its width on), plus a captured mouse's motion.
// Pointers taken by on-screen controls are left alone. Hidden or disabled, it reads zero.
#include "platform/component.h"
#include "platform/reflect.h"
#include "platform/world/axis_options.h"

namespace canopy {

class LookArea : public Component {
  public:
    float screenSplit = 0.5f;
    float sensitivity = 1.0f;  // multiplies the pixel motion
    AxisOptions axisOptions = AxisOptions::Both;

    // This frame's look motion in pixels (x right, y up).
    Vec2 delta() const;

    void SetAxisOptions(int options) { axisOptions = static_cast<AxisOptions>(options); }

    static void describe(Fields<LookArea>& f) {
        f.field("screenSplit", &LookArea::screenSplit)
            .field("sensitivity", &LookArea::sensitivity)
            .field("axisOptions", &LookArea::axisOptions)
            .op("SetAxisOptions", &LookArea::SetAxisOptions);
    }
};

}  // namespace canopy
