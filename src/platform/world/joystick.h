#pragma once
// The on-screen movement stick. Touch back ends hand it the stick's deflection (setAxes, or a
// drag in pixels); without one, the keyboard's movement axes stand in, so a desktop player walks
// with the keys. A hidden (inactive) or disabled joystick reads zero.
#include "platform/component.h"
#include "platform/reflect.h"
#include "platform/world/axis_options.h"

namespace canopy {

class Joystick : public Component {
  public:
    float radius = 100.0f;  // handle travel in pixels
    float deadZone = 0.0f;  // deflections below this read as zero
    AxisOptions axisOptions = AxisOptions::Both;
    bool useKeyboard = true;

    float Horizontal() const { return axes().x; }
    float Vertical() const { return axes().y; }
    Vec2 axes() const;

    // Deflection -1..1 per axis, kept inside the unit circle.
    void setAxes(float x, float y);
    void setDrag(Vec2 pixels) { setAxes(pixels.x / radius, pixels.y / radius); }
    // The handle back in the middle.
    void resetHandle() { setAxes(0, 0); }
    // Where to draw the handle, pixels from the centre.
    Vec2 handleOffset() const { return stick_ * radius; }

    void SetAxisOptions(int options) { axisOptions = static_cast<AxisOptions>(options); }

    static void describe(Fields<Joystick>& f) {
        f.field("radius", &Joystick::radius)
            .field("deadZone", &Joystick::deadZone)
            .field("axisOptions", &Joystick::axisOptions)
            .field("useKeyboard", &Joystick::useKeyboard)
            .op("resetHandle", &Joystick::resetHandle)
            .op("SetAxisOptions", &Joystick::SetAxisOptions);
    }

  protected:
    void onDisable() override { resetHandle(); }

  private:
    Vec2 stick_{0, 0};
};

}  // namespace canopy
