#include "shop/CustomerFlow.h"

#include "core/GameManager1.h"
#include "platform/state_beside.h"

namespace canopy::shop {

CustomerFlow& CustomerFlow::of(const GameManager1& gm) {
    return stateBeside<CustomerFlow>(gm);
}

Customer* CustomerFlow::served(const GameManager1* gm) {
    return gm ? of(*gm).currentCustomer.get() : nullptr;
}

}  // namespace canopy::shop
