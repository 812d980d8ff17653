#pragma once
// Records of the shop floor kept on the game controller: waiting slots, the batch split and the
// gram amounts an order may ask for.
#include <vector>

#include "platform/game_object.h"
#include "platform/handle.h"
#include "platform/reflect.h"

namespace canopy {

struct WaitingSlotData {
    int customerId = -1;
    Ref<GameObject> Slot;
    int slotNumber = 0;
    bool occupied = false;
};

struct RemainingCustomers {
    int index = 0;  // 0 reasonable, 1 cheap, 2 premium
    int customerToGenerate = 0;
};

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
