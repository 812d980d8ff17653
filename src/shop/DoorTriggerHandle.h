#pragma once
// The door relay placed in the scene: a customer walking through it toggles its steps' sound.
#include "platform/component.h"
#include "platform/reflect.h"
#include "platform/world/trigger_listener.h"

namespace canopy {

class DoorTriggerHandle : public Component, public TriggerListener {
  public:
    void onTriggerEnter(BoxCollider& other) override;
    static void describe(Fields<DoorTriggerHandle>&) {}
};

}  // namespace canopy
