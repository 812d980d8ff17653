#pragma once
// Records of the shop floor: the gram amounts an order may ask for (set on the game controller by
// the scene file) and the payment of an accepted sale.
#include <vector>

#include "platform/game_object.h"
#include "platform/handle.h"
#include "platform/reflect.h"

namespace canopy {

struct OrderQuantity {
    std::vector<int> Orderquantity;
    static void describe(Fields<OrderQuantity>& f) {
        f.field("Orderquantity", &OrderQuantity::Orderquantity);
    }
};

}  // namespace canopy

namespace canopy {

// The payment of one accepted order, captured when it is accepted so that its popup pays this
// sale even when another order was accepted before the popup was confirmed.
struct SalePayment {
    int single = 0;     // the offer, whole cash
    int doubled = 0;    // twice that, for the collect-double reward
    bool weed = false;  // a weed order (its strain's minus marker flies)
    int orderID = 0;    // strain id or accessory index
};

}  // namespace canopy
