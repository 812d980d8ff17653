#pragma once
// On a reward panel: offline, the panel's reward button stops and an overlay covers it (and the
// connection-error panel shows); online the overlay goes and, with an ad ready or after the
// offline stop, the button works.
#include "platform/component.h"
#include "platform/reflect.h"

namespace canopy {

class Button;

class AdConnectionCheck : public Component {
  public:
    Ref<Button> RewardButton;
    Ref<GameObject> Overlay;

    static void describe(Fields<AdConnectionCheck>& f) {
        f.field("RewardButton", &AdConnectionCheck::RewardButton)
            .field("Overlay", &AdConnectionCheck::Overlay);
    }

  protected:
    void onEnable() override;

  private:
    // The button was stopped by being offline, not by the scene.
    bool stoppedOffline_ = false;
};

}  // namespace canopy
