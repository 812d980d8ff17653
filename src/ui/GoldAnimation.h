#pragma once
// The sound of a flying-currency animation: played when it appears (gold after 0.6 s, so it
// lands with the coins), stopped when it goes.
#include "core/SharedTypes.h"
#include "platform/component.h"
#include "platform/reflect.h"

namespace canopy {

class GoldAnimation : public Component {
  public:
    AnimationSound SoundOf = AnimationSound::Gold;
    bool addOrsub = true;  // true for a gain, false for a payment

    static void describe(Fields<GoldAnimation>& f) {
        f.field("SoundOf", &GoldAnimation::SoundOf).field("addOrsub", &GoldAnimation::addOrsub);
    }

  protected:
    void onEnable() override;
    void onDisable() override;

  private:
    void play();
};

}  // namespace canopy
