#pragma once
// On a reward button: its first child's text shows the cash the cash reward pays at this level.
#include "platform/component.h"
#include "platform/reflect.h"

namespace canopy {

class RewardValueUpdate : public Component {
  public:
    static void describe(Fields<RewardValueUpdate>&) {}

  protected:
    void onEnable() override;
};

}  // namespace canopy
