#pragma once
// Shows the hand-over button (child 0) while the player holds an accessory or the papers of a
// joint for the customer being served; the button is bound to GameController.AcceptOrder.
#include "platform/component.h"
#include "platform/reflect.h"

namespace canopy {

class HandOverButton : public Component {
  public:
    static void describe(Fields<HandOverButton>&) {}

  protected:
    void update() override;
};

}  // namespace canopy
