#pragma once
// Plays the button click (with music ducking) when a pointer lets go of its object.
#include "platform/component.h"
#include "platform/reflect.h"
#include "platform/ui/pointer_handler.h"

namespace canopy {

class UiSoundCall : public Component, public PointerHandler {
  public:
    int pointerKinds() const override { return Down | Up; }
    void pointerUp(const PointerData&) override;

    static void describe(Fields<UiSoundCall>&) {}
};

}  // namespace canopy
