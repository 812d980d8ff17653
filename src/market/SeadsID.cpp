/*
 * Sells seeds, with two separate reasons for the lock icon: the player's level, tested in awake(),
 * and the tutorial, tested in onEnable(). The tutorial branch depends on the potTutorial flag that
 * a pot purchase stores, so the seed cards react to it the next time they are enabled. A purchase
 * writes cash and stock first, then updates the labels and hands the tutorial on.
 */
#include "market/SeadsID.h"

#include "core/AnalyticsEvents.h"
#include "core/GameHooks.h"
#include "core/StoredKeys.h"
#include "core/Tutorial.h"
#include "market/MarketShared.h"
#include "market/StoreManager.h"
#include "platform/kv_store.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace canopy {

namespace {
// SeedCard uses the same prefix, so both types share one stock per seed id.
std::string seedStockKey(int id) {
    return keyWithNumber(keys::TotalSeadsPrefix, id);
}
}  // namespace

void SeadsID::awake() {
    StoreManager* store = StoreManager::Instance();
    itemPrice = StoreManager::priceOf(store ? store->SeedsPrice : std::vector<int>{}, SeadID);
    const int level = currentLevel();
    // The icon is only turned on here: with unlock level 5 it shows at level 4, while at level 5
    // it is left as it was.
    if (level < myUnlockLevel) market::show(lockICON.get(), true);
    // The listener is added here without clearing, so it must not move to onEnable(), where each
    // showing would add another.
    if (Button* b = buyButton.get()) b->onClick.addListener([this] { PurchaseItem(this); });
}

void SeadsID::onEnable() {
    if (Text* t = AmountOwnText.get())
        t->text = std::to_string(kvStore().getInt(seedStockKey(SeadID), 0));
    GetMyPrice();
    // Outside the tutorial the lock keeps the state it already had.
    if (!inTutorial()) return;
    if (kvStore().getInt(keys::potTutorial, 0) != 1) {
        // Seeds stay locked until the tutorial's pot is bought.
        market::show(lockICON.get(), true);
    } else if (SeadID == 0) {
        // Once the pot is bought, only seed 0 is highlighted and unlocked, even if awake() had
        // locked it by level. Other seeds keep their lock state.
        if (GameObject* o = Overlay.get()) {
            o->setActive(true);
            market::show(o->child(0), true);
        }
        market::show(lockICON.get(), false);
    }
    // The player stays at this section until a purchase, when tutorialHandOff() enables the back
    // button again.
    market::setInteractable(market::backButton(), false);
    market::setScrollEnabled(market::marketStrip(), false);
}

void SeadsID::GetMyPrice() {
    if (Text* t = itemPriceText.get()) t->text = std::to_string(itemPrice);
}

void SeadsID::PurchaseItem(SeadsID* item) {
    SeadsID& card = item ? *item : *this;
    // The test lets an exact match through: 200 cash buys a seed at 200 and leaves 0.
    if (market::cash() < card.itemPrice) {
        market::cantBuy(events::levelEvent(events::OutOffCash_Seed, card.SeadID));
        return;
    }
    market::payCash(card.itemPrice);
    const std::string key = seedStockKey(card.SeadID);
    // A seed never bought has no stored count, so the default 0 makes the first purchase store 1.
    kvStore().setInt(key, kvStore().getInt(key, 0) + 1);
    market::flyCashFrom(card.itemPrice, card.buyButton.get());
    if (Text* t = card.AmountOwnText.get()) t->text = std::to_string(kvStore().getInt(key, 0));
    market::show(card.Overlay.get(), false);
    // In the tutorial this stores seadTutorial as 1, disables Buy and shows the pointer to the
    // back button.
    market::tutorialHandOff(card.buyButton.get(), keys::seadTutorial);
}

void SeadsID::describe(Fields<SeadsID>& f) {
    f.field("SeadID", &SeadsID::SeadID)
        .field("itemPrice", &SeadsID::itemPrice)
        .field("SeadAmount", &SeadsID::SeadAmount)
        .field("AmountOwnText", &SeadsID::AmountOwnText)
        .field("myUnlockLevel", &SeadsID::myUnlockLevel)
        .field("lockICON", &SeadsID::lockICON)
        .field("Overlay", &SeadsID::Overlay)
        .field("buyButton", &SeadsID::buyButton)
        .field("itemPriceText", &SeadsID::itemPriceText)
        .field("SeadTypes", &SeadsID::SeadTypes)
        .op("PurchaseItem", &SeadsID::Purchase)
        .op("GetMyPrice", &SeadsID::GetMyPrice);
}

}  // namespace canopy
