#pragma once
// Tells the scene when a panel is shown and hidden. (The sale-result popups have their own
// component, shop's OnEnableDisableEvent, which also pays the sale.)
#include "platform/component.h"
#include "platform/game_event.h"
#include "platform/reflect.h"

namespace canopy {

class ShowHideEvents : public Component {
  public:
    GameEvent OnEnableEvent;
    GameEvent OnDisableEvent;

    static void describe(Fields<ShowHideEvents>& f) {
        f.field("OnEnableEvent", &ShowHideEvents::OnEnableEvent)
            .field("OnDisableEvent", &ShowHideEvents::OnDisableEvent);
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
