#pragma once
// The shop floor's working state for one scene: the customer schedule (the batch split, what is
// left of it, the kind that came last, the arrival count and the template turns), the waiting
// slots, the customer being served and the turns of the orders. Kept beside the scene's game
// controller, whose fields are only what the scene file sets: it starts afresh with each scene.
#include <vector>

#include "core/SharedTypes.h"
#include "platform/game_object.h"
#include "platform/handle.h"

namespace canopy {

class Customer;
class GameController;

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

}  // namespace canopy

namespace canopy::shop {

struct CustomerFlow {
    // --- Schedule (CustomerSchedule.cpp) ---
    int ReasonableCustomersCount = 0;
    int CheapCustomersCount = 0;
    int PremiumCustomersCount = 0;
    std::vector<RemainingCustomers> remainingCustomersInfo;
    int _lastCustomerType = 0;
    // Arrivals of this scene; a customer's id and object name.
    int customerId = 0;
    // The next template of each kind's list.
    int rcChCounter = 0, ccChCounter = 0, pcChCounter = 0;
    // The last name index each gender's stored counter gave.
    int namesCounterMale = 0, namesCounterFemale = 0;
    // --- Waiting slots (WaitingSlots.cpp) ---
    int maxAllowedCustomersInSingleTime = 0;
    std::vector<WaitingSlotData> emptySlots;
    // --- Serving and orders ---
    Ref<Customer> currentCustomer;
    customerType prevCustomerType = customerType::CC;
    int currentBudIndex = 0;

    // The flow of the scene whose game controller is `gm`.
    static CustomerFlow& of(const GameController& gm);
    // The customer being served in that scene; null also without a controller.
    static Customer* served(const GameController* gm);
};

}  // namespace canopy::shop
