/*
 * Finds the shop state kept beside a scene's game controller, and through it the customer being
 * served.
 */
#include "shop/CustomerFlow.h"

#include "core/GameController.h"
#include "platform/state_beside.h"

namespace canopy::shop {

CustomerFlow& CustomerFlow::of(const GameController& gm) {
    return stateBeside<CustomerFlow>(gm);
}

Customer* CustomerFlow::served(const GameController* gm) {
    return gm ? of(*gm).currentCustomer.get() : nullptr;
}

}  // namespace canopy::shop
