// Serving at the counter: the accessory the player holds, and handing a held item over to the
// customer.
#include "core/GameController.h"
#include "core/GameHooks.h"
#include "platform/log.h"
#include "shop/Customer.h"
#include "shop/CustomerFlow.h"
#include "shop/CustomerInteraction.h"
#include "shop/OfferPanel.h"
#include "shop/ShopFloor.h"
#include "shop/ShopPlayer.h"
#include "ui/UIManager.h"

namespace canopy {

void shop::BuyAccessory(GameController& gm) {
    gm.ActivePlayer1();
    shop::setControllerEnabled(gm, false);
    shop::setPlayerHeight(gm, 0.784f);
    if (Customer* c = CustomerFlow::served(&gm)) {
        const int id = c->customerDetail.orderID;
        if (id >= 0 && id < static_cast<int>(gm.AccessoryItems.size()))
            if (GameObject* model = gm.AccessoryItems[static_cast<std::size_t>(id)].Model.get())
                model->setActive(true);
    }
    if (UIManager* ui = UIManager::Instance()) shop::ToggleOfferPanel(*ui, false);
    shop::setFieldOfView(60);
}

void shop::AcceptOrder(GameController& gm) {
    Customer* c = CustomerFlow::served(&gm);
    if (!c) return;
    shop::setControllerEnabled(gm, true);
    // The held item: the accessory ordered, or the papers of a joint.
    const int held =
        c->currentPurchaseType == PurchaseType::Accessory ? c->customerDetail.orderID : 0;
    if (CustomerInteraction* ci = c->gameObject().getComponent<CustomerInteraction>())
        ci->AcceptOrder();
    if (held >= 0 && held < static_cast<int>(gm.AccessoryItems.size()))
        if (GameObject* model = gm.AccessoryItems[static_cast<std::size_t>(held)].Model.get())
            model->setActive(false);
}

}  // namespace canopy
