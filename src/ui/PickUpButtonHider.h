#pragma once
// On a panel that hides the HUD's market button and reputation display while it is up (the
// camera view of a bought upgrade): when the panel goes away, the interaction button is allowed
// again and the market button, the reputation bar and its number come back.
#include "platform/component.h"
#include "platform/reflect.h"

namespace canopy {

class PickUpButtonHider : public Component {
  public:
    void onDisable() override;

    static void describe(Fields<PickUpButtonHider>&) {}
};

}  // namespace canopy
