/*
 * Handles a seed card's price, locks and purchase, storing its tutorial step under seedTutorial.
 * awake() does the setup that must happen once, including the Buy listener, and onEnable() redraws
 * the count and price and applies the tutorial state. The purchase shares cash, notices and the
 * tutorial hand-off with the other market cards, so changes to those helpers reach this card too.
 */
#include "market/SeedCard.h"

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
// The count is kept per SeadID, and the label and the purchase both go through this key.
std::string seedStockKey(int id) {
    return keyWithNumber(keys::TotalSeadsPrefix, id);
}
}  // namespace

void SeedCard::awake() {
    StoreManager* store = StoreManager::Instance();
    // A missing StoreManager yields an empty price list here, in place of a null dereference.
    itemPrice = StoreManager::priceOf(store ? store->SeedsPrice : std::vector<int>{}, SeadID);
    const int level = currentLevel();
    // Level 2 with unlock level 3 shows the lock. The default unlock level 0 adds no lock for any
    // level from 0 up.
    if (level < myUnlockLevel) market::show(lockICON.get(), true);
    // Because no earlier listener is removed, running this more than once would make one tap buy
    // several seeds.
    if (Button* b = buyButton.get()) b->onClick.addListener([this] { PurchaseItem(this); });
}

void SeedCard::onEnable() {
    if (Text* t = AmountOwnText.get())
        t->text = std::to_string(kvStore().getInt(seedStockKey(SeadID), 0));
    GetMyPrice();
    // The rest applies only in the tutorial, so normal play keeps the lock set by level.
    if (!inTutorial()) return;
    if (kvStore().getInt(keys::potTutorial, 0) != 1) {
        // Seeds stay locked until the tutorial's pot is bought.
        market::show(lockICON.get(), true);
    } else if (SeadID == 0) {
        // With the pot bought, seed 0 is the next thing to buy, so it gets the highlight and hand
        // and loses its lock. Other ids fall through unchanged.
        if (GameObject* o = Overlay.get()) {
            o->setActive(true);
            market::show(o->child(0), true);
        }
        market::show(lockICON.get(), false);
    }
    // Both lines run for every seed card in the tutorial, whichever branch was taken above.
    market::setInteractable(market::backButton(), false);
    market::setScrollEnabled(market::marketStrip(), false);
}

void SeedCard::GetMyPrice() {
    if (Text* t = itemPriceText.get()) t->text = std::to_string(itemPrice);
}

void SeedCard::PurchaseItem(SeedCard* item) {
    // Passing null buys from this card.
    SeedCard& card = item ? *item : *this;
    // The refusal comes before any write, and cantBuy() shows the notice and sends the event for
    // this seed id.
    if (market::cash() < card.itemPrice) {
        market::cantBuy(events::levelEvent(events::OutOffCash_Seed, card.SeadID));
        return;
    }
    market::payCash(card.itemPrice);
    const std::string key = seedStockKey(card.SeadID);
    // With 4 seeds owned, 5 is stored, and the label then reads that stored value.
    kvStore().setInt(key, kvStore().getInt(key, 0) + 1);
    market::flyCashFrom(card.itemPrice, card.buyButton.get());
    if (Text* t = card.AmountOwnText.get()) t->text = std::to_string(kvStore().getInt(key, 0));
    market::show(card.Overlay.get(), false);
    // The seedTutorial key is stored only while the tutorial runs.
    market::tutorialHandOff(card.buyButton.get(), keys::seedTutorial);
}

void SeedCard::describe(Fields<SeedCard>& f) {
    // "SeadAmount" and "SeadTypes" are published for SeedAmount and seedTypesObject, so renaming a
    // member does not require changing its published name.
    f.field("SeadID", &SeedCard::SeadID)
        .field("itemPrice", &SeedCard::itemPrice)
        .field("SeadAmount", &SeedCard::SeedAmount)
        .field("AmountOwnText", &SeedCard::AmountOwnText)
        .field("myUnlockLevel", &SeedCard::myUnlockLevel)
        .field("lockICON", &SeedCard::lockICON)
        .field("Overlay", &SeedCard::Overlay)
        .field("buyButton", &SeedCard::buyButton)
        .field("itemPriceText", &SeedCard::itemPriceText)
        .field("SeadTypes", &SeedCard::seedTypesObject)
        .op("PurchaseItem", &SeedCard::Purchase)
        .op("GetMyPrice", &SeedCard::GetMyPrice);
}

}  // namespace canopy
