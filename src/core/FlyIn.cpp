/*
 * Pushes a currency change into a group's animation components: the gain-or-loss flag first, then
 * the count.
 */
#include "core/FlyIn.h"

#include "platform/game_object.h"
#include "ui/AssetsAnimProperties.h"
#include "ui/goldAnimation.h"

namespace canopy::ui {

void startFlyIn(GameObject& group, int amount, bool addition) {
    if (auto* gold = group.getComponent<goldAnimation>()) gold->addOrsub = addition;
    countUpOn(group, amount);
    // Activated last, so the flag and amount are already in place.
    group.setActive(true);
}

void countUpOn(GameObject& popup, int amount) {
    if (auto* props = popup.getComponentInChildren<AssetsAnimProperties>(true))
        props->LerpIntToText(amount);
}

}  // namespace canopy::ui
