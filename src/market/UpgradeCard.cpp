/*
 * Runs an upgrade card from price display through purchase to the camera view of the bought item.
 * The derived card supplies the object, stored key, table price and kind; the steps here are
 * shared. refresh binds the buy button to PurchaseItem and shows the bought state from the
 * key-value store, where 1 means bought. A successful purchase writes that 1, hides the shop panel
 * and ends in camViewItem.
 */
#include "market/UpgradeCard.h"

#include "core/AnalyticsEvents.h"
#include "core/GameController.h"
#include "core/GameHooks.h"
#include "core/ReferenceManager.h"
#include "market/MarketShared.h"
#include "market/ShopPanelSelection.h"
#include "market/UpgradesManager.h"
#include "platform/kv_store.h"
#include "platform/log.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/world/camera.h"
#include "ui/UIManager.h"

namespace canopy {

namespace {
GameObject* buttonChild(Button* b, size_t i) {
    return b ? b->gameObject().child(i) : nullptr;
}
}  // namespace

// itemPrice is overwritten even when the table gives 0 or less; in that case the price text is
// left alone and the result is false. Only shop cards log it.
bool UpgradeCard::GetMyPrice() {
    itemPrice = tablePrice();
    if (itemPrice <= 0) {
        if (!isGrowItem())
            log::info("Error in fetching price from upgrade manager " + std::to_string(itemID));
        return false;
    }
    showPrice();
    return true;
}

void UpgradeCard::showPrice() {
    market::setText(buttonChild(buyButton.get(), 1), market::shortPrice(itemPrice));
}

void UpgradeCard::refresh() {
    Button* buy = buyButton.get();
    if (buy) {
        // Old listeners go first, because refresh can run again: with two bound, one tap would
        // call PurchaseItem twice.
        buy->onClick.removeAllListeners();
        buy->onClick.addListener([this] { PurchaseItem(); });
    }
    GetMyPrice();
    // During the tutorial the price is shown, but the button state and activeInShop stay
    // untouched.
    if (inTutorial()) return;
    if (kvStore().getInt(storedKey(), 0) == 1) {
        market::setInteractable(buy, false);
        GameObject* holder = buttonChild(buy, 0);
        market::show(holder ? holder->child(0) : nullptr, false);
        market::show(buttonChild(buy, 1), false);
        market::show(buttonChild(buy, 2), true);
        activeInShop = false;
    } else {
        activeInShop = true;
        market::setInteractable(buy, true);
        if (!isGrowItem()) market::show(Overlay.get(), false);
    }
}

// The attempt events go out before the cash check, so they count failed tries too. Without an
// upgrade object the name in the events is empty.
bool UpgradeCard::PurchaseItem() {
    GameObject* object = item();
    const std::string name = object ? object->name() : std::string();
    const bool grow = isGrowItem();
    if (grow) {
        market::sendEvent(std::string(events::Attempted_GrowRoom_Prefix) + name);
        market::sendEvent(events::levelEvent(events::Attempted_GrowRoom_Level, name));
    } else {
        market::sendEvent(std::string(events::Attempted_WeedShop_Prefix) + name);
        market::sendEvent(events::levelEvent(events::Attempted_WeedShop_Level, name));
        log::info("Buying Shop Product ID: " + std::to_string(itemID));
    }
    // Cash equal to the price is enough: at a price of 500, 500 buys and 499 shows the notice.
    // Failing here leaves both the cash and the stored state unchanged.
    if (market::cash() < itemPrice) {
        if (!grow) log::info("You Don't have enough cash to buy this item ");
        if (ShopPanelSelection* shop = ShopPanelSelection::Instance())
            market::show(shop->CantBuy.get(), true);
        market::sendEvent(events::levelEvent(events::OutOffCash_Item, name));
        return false;
    }
    market::payCash(itemPrice);
    // The button's look does not change here; the next refresh outside the tutorial reads this
    // value and shows the bought mark.
    kvStore().setInt(storedKey(), 1);
    activeInShop = false;
    if (grow) {
        market::sendEvent(std::string(events::Sucess_GrowRoom_Prefix) + name);
        market::sendEvent(events::levelEvent(events::Sucess_GrowRoom_Level, name));
    } else {
        market::sendEvent(std::string(events::Sucess_ShopRoom_Prefix) + name);
        market::sendEvent(events::levelEvent(events::Sucess_WeedShop_Level, name));
    }
    market::flyCashFrom(itemPrice, buyButton.get());
    UpgradesManager* upgrades = UpgradesManager::Instance();
    if (upgrades) market::show(upgrades->ShopPannel.get(), false);
    // Only grow items have a flag in the game controller, so shop items skip this.
    if (grow && upgrades) upgrades->checkOn(itemID);
    camViewItem();
    return true;
}

bool UpgradeCard::camViewItem() {
    GameObject* object = item();
    if (!object) return false;
    // The object is switched on before the camera search, so a bought item appears even if it has
    // no camera. That case still returns true; false means there was no object.
    object->setActive(true);
    Camera* view = object->getComponentInChildren<Camera>(true);
    if (!view) {
        log::info("Masla camera ka hai ");
        return true;
    }
    hideInstructions();
    if (GameController* gm = GameController::Instance()) gm->SetCameraposition(view->gameObject());
    if (ReferenceManager* refs = ReferenceManager::Instance()) {
        market::show(refs->HUDBack.get(), true);
        if (Button* store = refs->Store.get()) store->gameObject().setActive(false);
    }
    if (UIManager* ui = UIManager::Instance()) {
        market::show(ui->RPBar.get(), false);
        if (Text* rp = ui->RPtext.get()) rp->gameObject().setActive(false);
    }
    return true;
}

}  // namespace canopy
