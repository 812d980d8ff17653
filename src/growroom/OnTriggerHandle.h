#pragma once
// Trigger relays placed in the scene: run bound actions when a collider with one of the tags
// enters, stays in or leaves the trigger.
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/game_event.h"
#include "platform/reflect.h"
#include "platform/world/trigger_listener.h"

namespace canopy {

class OnTriggerHandle : public Component, public TriggerListener {
  public:
    std::vector<std::string> Tags;
    GameEvent TriggerEnter, TriggerStay, TriggerExit;

    void onTriggerEnter(BoxCollider& other) override;
    void onTriggerStay(BoxCollider& other) override;
    void onTriggerExit(BoxCollider& other) override;

    static void describe(Fields<OnTriggerHandle>& f) {
        f.field("Tags", &OnTriggerHandle::Tags)
            .field("TriggerEnter", &OnTriggerHandle::TriggerEnter)
            .field("TriggerStay", &OnTriggerHandle::TriggerStay)
            .field("TriggerExit", &OnTriggerHandle::TriggerExit);
    }

  private:
    bool matches(const BoxCollider& other) const;
};

}  // namespace canopy
