#pragma once
// Starts the first grams fly-in group of the HUD with a strain's icon and a target when it is
// shown.
#include "platform/component.h"
#include "platform/handle.h"
#include "platform/reflect.h"

namespace canopy {

class EnableAnimation : public Component {
  public:
    int animationNumber = 0;
    Ref<GameObject> mytarget;

    static void describe(Fields<EnableAnimation>& f) {
        f.field("animationNumber", &EnableAnimation::animationNumber)
            .field("mytarget", &EnableAnimation::mytarget);
    }

  protected:
    void onEnable() override;
};

}  // namespace canopy
