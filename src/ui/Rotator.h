#pragma once
// Spins its object about its own Z axis (loading spinners, badges).
#include "platform/component.h"
#include "platform/reflect.h"

namespace canopy {

class Rotator : public Component {
  public:
    float RotationSpeed = 70;  // degrees per second

    static void describe(Fields<Rotator>& f) { f.field("RotationSpeed", &Rotator::RotationSpeed); }

  protected:
    void update() override;
};

}  // namespace canopy
