#include "progression/WalkPausedHint.h"

#include "core/Tutorial.h"
#include "platform/engine.h"
#include "ui/PanelStack.h"

namespace canopy {

bool WalkPausedHint::due() const {
    const GameObject* stick = Joystick.get();
    if (!stick || stick->activeSelf() || !inTutorial()) return false;
    // A panel explains itself; the note is for the world view with nothing to walk with.
    return !ui::worldLabelsHidden(engine());
}

void WalkPausedHint::lateUpdate() {
    GameObject* panel = Panel.get();
    if (!panel) return;
    const bool show = due();
    if (panel->activeSelf() != show) panel->setActive(show);
}

void WalkPausedHint::describe(Fields<WalkPausedHint>& f) {
    f.field("Joystick", &WalkPausedHint::Joystick).field("Panel", &WalkPausedHint::Panel);
}

}  // namespace canopy
