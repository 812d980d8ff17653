#pragma once
// The spinning fan: turns about its local z axis, speeding up by 1 per frame while on and slowing
// down by 1 per frame while off.
#include "platform/component.h"
#include "platform/reflect.h"

namespace canopy {

class SwitchBoard : public Component {
  public:
    float RotationSpeed = 70;
    float Maxspeed = 2000;
    bool FanState = true;

    void togglefanState() { FanState = !FanState; }

    static void describe(Fields<SwitchBoard>& f) {
        f.field("RotationSpeed", &SwitchBoard::RotationSpeed)
            .field("Maxspeed", &SwitchBoard::Maxspeed)
            .field("FanState", &SwitchBoard::FanState)
            .op("togglefanState", &SwitchBoard::togglefanState);
    }

  protected:
    void update() override;
};

}  // namespace canopy
