/*
 * Sells nutrient packs for stored cash and keeps the owned count in the key-value store. awake()
 * fixes the price, and onEnable() then redraws the labels, rewires both buttons and sets the card
 * up for the tutorial or for normal play. A tap on Buy runs PurchaseItem(), which pays, raises the
 * stock and passes on to the shared tutorial hand-off. The ad button takes another path, asking
 * GameManager1 for the reward.
 */
#include "market/Niutrients.h"

#include "core/AnalyticsEvents.h"
#include "core/GameManager1.h"
#include "core/RewardedPicks.h"
#include "core/StoredKeys.h"
#include "market/MarketShared.h"
#include "market/StoreManager.h"
#include "platform/kv_store.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace canopy {

namespace {
// NutrientCard builds its key from the same prefix, so both card types count one stock per id.
std::string nutrientStockKey(int id) {
    return keyWithNumber(keys::TotalNiutrientsPrefix, id);
}
void rewardedPack(int id) {
    if (GameManager1* gm = GameManager1::Instance()) gm->GiveNiutrientRewardHUD(id);
}
}  // namespace

void Niutrients::awake() {
    StoreManager* store = StoreManager::Instance();
    // Without a StoreManager the lookup gets an empty price list, so no null pointer is followed.
    itemPrice =
        StoreManager::priceOf(store ? store->NutrientsPrice : std::vector<int>{}, NiutrientsID);
}

void Niutrients::onEnable() {
    if (Text* t = AmountOwnText.get())
        t->text = std::to_string(kvStore().getInt(nutrientStockKey(NiutrientsID), 0));
    if (Button* b = buyButton.get()) {
        // Old listeners go first, because a second enable would otherwise add another one and a
        // single tap would buy twice.
        b->onClick.removeAllListeners();
        b->onClick.addListener([this] { PurchaseItem(this); });
    }
    GetMyPrice();

    const int id = NiutrientsID;
    GameObject* rvObject = RVButton.get();
    if (Button* rv = rvObject ? rvObject->getComponent<Button>() : nullptr) {
        rv->onClick.removeAllListeners();
        // The id is captured by value, so the reward listener does not depend on the card itself.
        rv->onClick.addListener([id] { rewardedPack(id); });
    }
    const bool complete = tutorialComplete();
    // The ad button shows whenever this card is the pick, even with no ad loaded. The Buy button
    // hides only when an ad is loaded too, so the pack can always be had one way or the other.
    // Before the tutorial is complete, Buy's visibility is left as it was.
    const bool forAd = market::offeredForAd(id, RewardedPicks::NutrientRV);
    market::show(rvObject, forAd);
    if (complete)
        if (Button* b = buyButton.get())
            b->gameObject().setActive(!forAd || !market::rewardedAdReady());

    if (!inTutorial()) {
        market::setInteractable(buyButton.get(), true);
        market::show(lockOverlay.get(), false);
        return;
    }
    // In the tutorial card 0 is the one to buy: it is highlighted, and its hand shows only once
    // the watered flag is set. Other ids are covered by the lock.
    if (id != 0) {
        market::show(lockOverlay.get(), true);
    } else if (GameObject* o = Overlay.get()) {
        o->setActive(true);
        market::show(o->child(0), market::tutorialWatered());
    }
    market::setScrollEnabled(market::marketStrip(), false);
}

void Niutrients::GetMyPrice() {
    if (Text* t = nutrientPrice.get()) t->text = std::to_string(itemPrice);
}

void Niutrients::PurchaseItem(Niutrients* item) {
    // A null item means the card the call was made on.
    Niutrients& card = item ? *item : *this;
    // Cash equal to the price is enough. A refusal returns before anything is stored, so cash and
    // stock stay as they were.
    if (market::cash() < card.itemPrice) {
        market::cantBuy(events::levelEvent(events::OutOffCash_Niutrient, card.NiutrientsID));
        return;
    }
    market::payCash(card.itemPrice);
    const std::string key = nutrientStockKey(card.NiutrientsID);
    // With cash 500, price 200 and 3 packs owned, 300 cash and 4 packs are stored. A missing key
    // counts as 0, so the first purchase stores 1.
    kvStore().setInt(key, kvStore().getInt(key, 0) + 1);
    market::flyCashFrom(card.itemPrice, card.buyButton.get());
    if (Text* t = card.AmountOwnText.get()) t->text = std::to_string(kvStore().getInt(key, 0));
    market::show(card.Overlay.get(), false);
    // The empty key means this purchase stores no tutorial step of its own.
    market::tutorialHandOff(card.buyButton.get(), {});
}

void Niutrients::describe(Fields<Niutrients>& f) {
    f.field("NiutrientsID", &Niutrients::NiutrientsID)
        .field("itemPrice", &Niutrients::itemPrice)
        .field("NiutrientsAmount", &Niutrients::NiutrientsAmount)
        .field("AmountOwnText", &Niutrients::AmountOwnText)
        .field("Overlay", &Niutrients::Overlay)
        .field("nutrientPrice", &Niutrients::nutrientPrice)
        .field("buyButton", &Niutrients::buyButton)
        .field("lockOverlay", &Niutrients::lockOverlay)
        .field("RVButton", &Niutrients::RVButton)
        .op("PurchaseItem", &Niutrients::Purchase)
        .op("GetMyPrice", &Niutrients::GetMyPrice);
}

}  // namespace canopy
