#include "shop/CustomerFlow.h"

#include "core/GameManager1.h"
#include "platform/state_beside.h"

namespace canopy::shop {

namespace {
const StateBeside<CustomerFlow> customerFlows;
}  // namespace

CustomerFlow& CustomerFlow::of(const GameManager1& gm) {
    return customerFlows.of(gm);
}

Customer* CustomerFlow::served(const GameManager1* gm) {
    return gm ? of(*gm).currentCustomer.get() : nullptr;
}

}  // namespace canopy::shop
