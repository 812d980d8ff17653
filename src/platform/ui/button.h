#pragma once
// A push button. click() is the player's tap: it raises onClick only while the button is usable
// (interactable, active, enabled, not locked by a canvas group). onClick.invoke() raises it
// regardless, for code that presses a button on the player's behalf.
#include "platform/game_event.h"
#include "platform/reflect.h"
#include "platform/ui/selectable.h"

namespace canopy {

class Button : public Selectable {
  public:
    GameEvent onClick;

    // True when the click went through.
    bool click() {
        if (!isInteractable()) return false;
        onClick.invoke();
        return true;
    }

    int pointerKinds() const override { return Down | Up | PointerHandler::Click; }
    void pointerClick(const PointerData&) override { click(); }

    void Click() { click(); }

    static void describe(Fields<Button>& f) {
        f.field("onClick", &Button::onClick)
            .field("interactable", &Button::interactable)
            .op("Click", &Button::Click)
            .op("SetInteractable", &Button::SetInteractable);
    }
};

}  // namespace canopy
