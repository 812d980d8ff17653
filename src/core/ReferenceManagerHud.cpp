// The HUD side of the scene reference holder: the tutorial set-up of the HUD and the button
// cool-down.
#include <algorithm>

#include "core/ReferenceManager.h"
#include "core/StoredKeys.h"
#include "core/Tutorial.h"
#include "platform/engine.h"
#include "platform/kv_store.h"
#include "platform/log.h"
#include "platform/math.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/world/animator.h"

namespace canopy {

namespace {
constexpr float kButtonCoolDown = 3.0f;
}

void ReferenceManager::start() {
    const int level = storedLevel();
    // The stick's hint and the footprint trail are switched on only while the tutorial runs; this
    // comes before the currency check, whose early return would otherwise skip it.
    if (level == 0 && !tutorialComplete()) {
        if (Image* stick = joystick.get()) {
            stick->setEnabled(true);
            if (Animator* hint = stick->gameObject().getComponent<Animator>())
                hint->setEnabled(true);
            stick->color = clr;
        }
        if (GameObject* trail = fOOTstepCounterToShelf.get()) trail->setActive(true);
    }
    if (currencyType.empty()) {
        log::warning("no currency displays set on the HUD");
        return;
    }
    if (GameObject* first = currencyType.front().get()) first->setActive(true);
    // One display more than the zero-based level, capped by the list: with 5 displays, level 2
    // shows 3 and level 9 shows 5. The saturating add keeps a huge stored level from overflowing.
    const int shown = std::min(static_cast<int>(currencyType.size()), addSaturating(level, 1));
    for (int i = 0; i < shown; ++i)
        if (GameObject* display = currencyType[static_cast<std::size_t>(i)].get())
            display->setActive(true);
}

void ReferenceManager::delayBtn(Button* btn) {
    if (!btn) return;
    btn->interactable = false;
    // The task holds a Ref, not the raw pointer, because the button may be destroyed during the
    // wait; it is looked up again afterwards.
    startTask(unInteractableBtn(Ref<Button>(btn)));
}

void ReferenceManager::delayBtnAt(std::string path) {
    // A path that finds no object, or one without a Button, ends as null, which delayBtn ignores.
    GameObject* o = engine().find(path);
    delayBtn(o ? o->getComponent<Button>() : nullptr);
}

Task ReferenceManager::unInteractableBtn(Ref<Button> btn) {
    co_await WaitForSeconds{kButtonCoolDown};
    if (Button* b = btn.get()) b->interactable = true;
}

void ReferenceManager::describeGeneral(Fields<ReferenceManager>& f) {
    f.op("delayBtn", &ReferenceManager::delayBtnAt);
}

}  // namespace canopy
