#include <utility>

#include "core/GameHooks.h"
#include "platform/task.h"
#include "shop/Customer.h"
#include "shop/ShopComponents.h"
#include "shop/ShopFloor.h"
#include "shop/customerIntrection.h"

namespace canopy::shop {

void installHooks(Engine& engine) {
    ShopHooks hooks;
    // The game controller's scene start begins the schedule, and the scene's AcceptOrder and
    // BuyAccessory on it serve.
    hooks.customerSchedule = [](GameManager1& gm) { return GenCustomerAI(gm); };
    hooks.acceptOrder = [](GameManager1& gm) { AcceptOrder(gm); };
    hooks.buyAccessory = [](GameManager1& gm) { BuyAccessory(gm); };
    hooks.customerAsksAgain = [] {
        GameManager1* gm = GameManager1::Instance();
        Customer* customer = gm ? gm->currentCustomer.get() : nullptr;
        if (customer && (customer->currentPurchaseType == PurchaseType::Joint ||
                         customer->currentPurchaseType == PurchaseType::Accessory))
            if (auto* serving = customer->gameObject().getComponent<customerIntrection>())
                serving->OnClickAskOrder();
    };
    installShopHooks(engine, std::move(hooks));
}

}  // namespace canopy::shop
