/*
 * Connects the core's shop hooks to the shop floor's functions, so core code can start the
 * schedule, serve orders and have a customer ask again. The callbacks capture nothing: each is
 * handed the controller or looks it up when called, so none holds on to a scene object.
 */
#include <utility>

#include "core/GameHooks.h"
#include "platform/task.h"
#include "shop/Customer.h"
#include "shop/CustomerFlow.h"
#include "shop/CustomerInteraction.h"
#include "shop/ShopComponents.h"
#include "shop/ShopFloor.h"

namespace canopy::shop {

void installHooks(Engine& engine) {
    ShopHooks hooks;
    // The game controller's scene start begins the schedule, and the scene's AcceptOrder and
    // BuyAccessory on it serve.
    hooks.customerSchedule = [](GameController& gm) { return GenCustomerAI(gm); };
    hooks.acceptOrder = [](GameController& gm) { AcceptOrder(gm); };
    hooks.buyAccessory = [](GameController& gm) { BuyAccessory(gm); };
    hooks.customerAsksAgain = [] {
        GameController* gm = GameController::Instance();
        Customer* customer = CustomerFlow::served(gm);
        // A weed customer, or no served customer at all, makes this do nothing.
        if (customer && (customer->currentPurchaseType == PurchaseType::Joint ||
                         customer->currentPurchaseType == PurchaseType::Accessory))
            if (auto* serving = customer->gameObject().getComponent<CustomerInteraction>())
                serving->OnClickAskOrder();
    };
    installShopHooks(engine, std::move(hooks));
}

}  // namespace canopy::shop
