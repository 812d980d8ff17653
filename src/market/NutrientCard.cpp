/*
 * Runs a nutrient card from price lookup to purchase, with GameController granting the ad reward
 * and StaticVariables holding the pick. The price is read once in awake(), while onEnable()
 * refreshes everything that can change between showings: owned count, listeners, ad offer and
 * tutorial locks. PurchaseItem() writes cash and stock to the key-value store and then updates the
 * screen, so the labels follow the stored values.
 */
#include "market/NutrientCard.h"

#include "core/AnalyticsEvents.h"
#include "core/GameController.h"
#include "core/StaticVariables.h"
#include "core/StoredKeys.h"
#include "market/MarketShared.h"
#include "market/StoreManager.h"
#include "platform/kv_store.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace canopy {

namespace {
// The label and the purchase must use this same key, or the count shown would drift from the
// stock.
std::string nutrientStockKey(int id) {
    return keyWithNumber(keys::TotalNiutrientsPrefix, id);
}
void rewardedPack(int id) {
    if (GameController* gm = GameController::Instance()) gm->GiveNutrientRewardHUD(id);
}
}  // namespace

void NutrientCard::awake() {
    StoreManager* store = StoreManager::Instance();
    // The price is picked by NiutrientsID, so the id has to be set before awake() runs.
    itemPrice =
        StoreManager::priceOf(store ? store->NutrientsPrice : std::vector<int>{}, NiutrientsID);
}

void NutrientCard::onEnable() {
    if (Text* t = AmountOwnText.get())
        t->text = std::to_string(kvStore().getInt(nutrientStockKey(NiutrientsID), 0));
    if (Button* b = buyButton.get()) {
        // Clearing before adding keeps exactly one purchase per tap, however often the card is
        // enabled.
        b->onClick.removeAllListeners();
        b->onClick.addListener([this] { PurchaseItem(this); });
    }
    GetMyPrice();

    // A local copy of the id lets the ad listener work without holding a pointer to this card.
    const int id = NiutrientsID;
    GameObject* rvObject = RVButton.get();
    if (Button* rv = rvObject ? rvObject->getComponent<Button>() : nullptr) {
        rv->onClick.removeAllListeners();
        rv->onClick.addListener([id] { rewardedPack(id); });
    }
    const bool complete = tutorialComplete();
    // If the pick is 2, card 2 shows its ad button and hides Buy while an ad is loaded; with none
    // loaded it shows both. Card 1 shows only Buy. This choice is made only once the tutorial is
    // complete.
    const bool forAd = market::offeredForAd(id, StaticVariables::NutrientRV);
    market::show(rvObject, forAd);
    if (complete)
        if (Button* b = buyButton.get())
            b->gameObject().setActive(!forAd || !market::rewardedAdReady());

    // Outside the tutorial the card undoes what the tutorial may have left behind: a Buy button
    // disabled by the hand-off and a lock overlay.
    if (!inTutorial()) {
        market::setInteractable(buyButton.get(), true);
        market::show(lockOverlay.get(), false);
        return;
    }
    if (id != 0) {
        market::show(lockOverlay.get(), true);
    } else if (GameObject* o = Overlay.get()) {
        // The highlight appears at once, but its child waits for the watered flag.
        o->setActive(true);
        market::show(o->child(0), market::tutorialWatered());
    }
    // With scrolling off, the player cannot move the strip away from the card the tutorial points
    // at.
    market::setScrollEnabled(market::marketStrip(), false);
}

void NutrientCard::GetMyPrice() {
    if (Text* t = nutrientPrice.get()) t->text = std::to_string(itemPrice);
}

void NutrientCard::PurchaseItem(NutrientCard* item) {
    // Everything below works on `card`, which may be another card than `this` when an item is
    // passed.
    NutrientCard& card = item ? *item : *this;
    // This check has to come before payCash(), which subtracts without looking at the balance.
    if (market::cash() < card.itemPrice) {
        market::cantBuy(events::levelEvent(events::OutOffCash_Niutrient, card.NiutrientsID));
        return;
    }
    market::payCash(card.itemPrice);
    const std::string key = nutrientStockKey(card.NiutrientsID);
    // One pack is added per purchase: a stock of 0 becomes 1, and the label below is read back
    // from the store.
    kvStore().setInt(key, kvStore().getInt(key, 0) + 1);
    market::flyCashFrom(card.itemPrice, card.buyButton.get());
    if (Text* t = card.AmountOwnText.get()) t->text = std::to_string(kvStore().getInt(key, 0));
    market::show(card.Overlay.get(), false);
    // No key is passed, so in the tutorial only the buttons and the pointer change.
    market::tutorialHandOff(card.buyButton.get(), {});
}

void NutrientCard::describe(Fields<NutrientCard>& f) {
    // Published names are separate from member names: "NiutrientsAmount" maps to NutrientsAmount,
    // and "PurchaseItem" to the Purchase() wrapper, which takes no argument and buys this card.
    f.field("NiutrientsID", &NutrientCard::NiutrientsID)
        .field("itemPrice", &NutrientCard::itemPrice)
        .field("NiutrientsAmount", &NutrientCard::NutrientsAmount)
        .field("AmountOwnText", &NutrientCard::AmountOwnText)
        .field("Overlay", &NutrientCard::Overlay)
        .field("nutrientPrice", &NutrientCard::nutrientPrice)
        .field("buyButton", &NutrientCard::buyButton)
        .field("lockOverlay", &NutrientCard::lockOverlay)
        .field("RVButton", &NutrientCard::RVButton)
        .op("PurchaseItem", &NutrientCard::Purchase)
        .op("GetMyPrice", &NutrientCard::GetMyPrice);
}

}  // namespace canopy
