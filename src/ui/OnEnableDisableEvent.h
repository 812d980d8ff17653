#pragma once
// Tells the scene when its popup is shown and hidden.
#include "platform/component.h"
#include "platform/game_event.h"
#include "platform/reflect.h"

namespace canopy {

class OnEnableDisableEvent : public Component {
  public:
    GameEvent OnEnableEvent;
    GameEvent OnDisableEvent;
    bool AcceptedorRejected = false;

    static void describe(Fields<OnEnableDisableEvent>& f) {
        f.field("OnEnableEvent", &OnEnableDisableEvent::OnEnableEvent)
            .field("OnDisableEvent", &OnEnableDisableEvent::OnDisableEvent)
            .field("AcceptedorRejected", &OnEnableDisableEvent::AcceptedorRejected);
    }

  protected:
    void onEnable() override { OnEnableEvent.invoke(); }
    void onDisable() override { OnDisableEvent.invoke(); }
};

// Marks the offer panel's animated root; it has no motion of its own.
class OfferAnim : public Component {
  public:
    static void describe(Fields<OfferAnim>&) {}
};

}  // namespace canopy
