// The game controller's side of serving: the accessory the player holds at the counter, and
// handing a held item over to the customer.
#include "core/GameManager1.h"
#include "platform/log.h"
#include "shop/Customer.h"
#include "shop/ShopPlayer.h"
#include "shop/customerIntrection.h"
#include "ui/UIManager.h"

namespace canopy {

void GameManager1::BuyAccessory() {
    ActivePlayer1();
    shop::setControllerEnabled(*this, false);
    shop::setPlayerHeight(*this, 0.784f);
    if (Customer* c = currentCustomer.get()) {
        const int id = c->customerDetail.orderID;
        if (id >= 0 && id < static_cast<int>(AccessoryItems.size()))
            if (GameObject* model = AccessoryItems[static_cast<std::size_t>(id)].Model.get())
                model->setActive(true);
    }
    if (UIManager* ui = UIManager::Instance()) ui->ToggleOfferPanel(false);
    shop::setFieldOfView(60);
}

void GameManager1::AcceptOrder() {
    Customer* c = currentCustomer.get();
    if (!c) return;
    shop::setControllerEnabled(*this, true);
    // The held item: the accessory ordered, or the papers of a joint.
    const int held =
        c->currentPurchaseType == PurchaseType::Accessory ? c->customerDetail.orderID : 0;
    if (customerIntrection* ci = c->gameObject().getComponent<customerIntrection>())
        ci->AcceptOrder();
    if (held >= 0 && held < static_cast<int>(AccessoryItems.size()))
        if (GameObject* model = AccessoryItems[static_cast<std::size_t>(held)].Model.get())
            model->setActive(false);
}

void GameManager1::describeShop(Fields<GameManager1>& f) {
    f.op("AcceptOrder", &GameManager1::AcceptOrder).op("BuyAccessory", &GameManager1::BuyAccessory);
}

}  // namespace canopy
