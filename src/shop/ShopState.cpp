/*
 * Forwards shop events to the analytics log, passes the tutorial's first sale on to the game-wide
 * hook, and scans a parent's direct children for a customer awaiting its order.
 */
#include "shop/ShopState.h"

#include "platform/game_object.h"
#include "platform/log.h"
#include "services/GameEvents.h"
#include "shop/Customer.h"

namespace canopy::shop {

void logEvent(const std::string& name) {
    events::log(name);
}

void logLevelEvent(const std::string& pattern) {
    events::log(events::withLevel(pattern));
}

void tutorialSaleConfirmed() {
    log::info("tutorial: first sale confirmed");
    // The qualifier is needed: the bare name would call this function again without end.
    canopy::tutorialSaleConfirmed();
}

bool customerWaitingIn(GameObject* parent) {
    if (!parent) return false;
    for (std::size_t i = 0; i < parent->transform().childCount(); ++i) {
        Transform* child = parent->transform().child(i);
        Customer* c = child ? child->gameObject().getComponent<Customer>() : nullptr;
        if (!c) continue;
        // Child order matters: a served customer ahead of a waiting one gives false.
        if (c->customerCurrentState == customerState::orderServing) return false;
        if (c->customerCurrentState == customerState::orderWait) return true;
    }
    return false;
}

}  // namespace canopy::shop
