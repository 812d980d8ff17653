#pragma once
// On each plant model: the glowing material it takes when ripe.
#include <string>

#include "platform/component.h"
#include "platform/reflect.h"

namespace canopy {

class GlowingEffect : public Component {
  public:
    std::string Glowingeffect1;
    static void describe(Fields<GlowingEffect>& f) {
        f.field("Glowingeffect1", &GlowingEffect::Glowingeffect1);
    }
};

}  // namespace canopy
