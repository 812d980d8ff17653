/*
 * Each frame this shows child 0 when the served customer's order is not weed and at least one
 * accessory model is active, and hides it otherwise; setActive runs only on a change.
 */
#include "shop/HandOverButton.h"

#include "core/GameController.h"
#include "shop/Customer.h"

namespace canopy {

void HandOverButton::update() {
    GameObject* button = gameObject().child(0);
    if (!button) return;
    GameController* gm = GameController::Instance();
    bool holding = false;
    if (Customer* c = gm ? gm->currentCustomer.get() : nullptr;
        c && c->currentPurchaseType != PurchaseType::Weed)
        for (const AccessoryItem& item : gm->AccessoryItems)
            if (GameObject* model = item.Model.get(); model && model->activeSelf()) holding = true;
    if (button->activeSelf() != holding) button->setActive(holding);
}

}  // namespace canopy
