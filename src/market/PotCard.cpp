/*
 * Sells pots and drives the first purchase of the tutorial. The stored potTutorial flag links the
 * steps: while it is unset, onEnable() locks all pots but number 0, and a tutorial purchase sets
 * it through the shared hand-off, which opens the pots here and lets the seed cards move on.
 * PurchaseItem() also flashes the card's highlight, which delayGlow() turns off later. The ad
 * offer is decided last in onEnable(), after both buttons have their listeners.
 */
#include "market/PotCard.h"

#include "core/AnalyticsEvents.h"
#include "core/GameController.h"
#include "core/StaticVariables.h"
#include "core/StoredKeys.h"
#include "market/MarketShared.h"
#include "market/StoreManager.h"
#include "platform/kv_store.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"

namespace canopy {

namespace {
std::string potStockKey(int id) {
    return keyWithNumber(keys::TotalPotPrefix, id);
}
// Overlay refers to an image, while showing and hiding work on the object that carries it.
GameObject* objectOf(const Ref<Image>& image) {
    Image* i = image.get();
    return i ? &i->gameObject() : nullptr;
}
ScrollRect* scrollIn(const Ref<GameObject>& holder) {
    GameObject* o = holder.get();
    return o ? o->getComponentInChildren<ScrollRect>(true) : nullptr;
}
}  // namespace

void PotCard::awake() {
    StoreManager* store = StoreManager::Instance();
    itemPrice = StoreManager::priceOf(store ? store->PotPrice : std::vector<int>{}, PotID);
    if (Text* t = AmountOwnText.get())
        t->text = std::to_string(kvStore().getInt(potStockKey(PotID), 0));
}

void PotCard::onEnable() {
    if (Text* t = AmountOwnText.get())
        t->text = std::to_string(kvStore().getInt(potStockKey(PotID), 0));
    const bool complete = tutorialComplete();
    // Either condition opens the section, so pots stay unlocked after the tutorial's pot is bought
    // even though later tutorial steps remain.
    if (complete || kvStore().getInt(keys::potTutorial, 0) == 1) {
        market::setScrollEnabled(scrollIn(basicContent), true);
        market::setInteractable(buyButton.get(), true);
        market::show(Lock.get(), false);
    } else {
        // Pot 0 is the one the tutorial wants bought, so it gets the highlight and the hand while
        // other pots get the lock. The back button goes off until the purchase, when
        // tutorialHandOff() turns it on again.
        if (PotID != 0) {
            market::show(Lock.get(), true);
        } else {
            market::setInteractable(market::backButton(), false);
            if (GameObject* o = objectOf(Overlay)) {
                o->setActive(true);
                market::show(o->child(0), true);
            }
        }
        market::setScrollEnabled(scrollIn(basicContent), false);
    }
    GetMyPrice();
    Button* rv = RVBtn.get();
    // The ad button starts hidden and comes back only at the end, if the tutorial is complete and
    // this pot is the pick. In any other case it stays hidden.
    if (rv) rv->gameObject().setActive(false);

    if (Button* b = buyButton.get()) {
        // onEnable() can run again for the same card, and a leftover listener would charge the
        // price twice for one tap.
        b->onClick.removeAllListeners();
        b->onClick.addListener([this] { PurchaseItem(this); });
    }
    if (rv) {
        rv->onClick.removeAllListeners();
        // The id is copied into the listener, so the reward goes to the PotID the card had when it
        // was enabled.
        rv->onClick.addListener([id = PotID] {
            if (GameController* gm = GameController::Instance()) gm->GivePot4Reward(id);
        });
    }
    if (complete) {
        const bool forAd = market::offeredForAd(PotID, StaticVariables::PotRV);
        // Without an ad ready the pot still sells for cash, so it never becomes unbuyable.
        if (Button* b = buyButton.get())
            b->gameObject().setActive(!forAd || !market::rewardedAdReady());
        if (rv) rv->gameObject().setActive(forAd);
    }
}

void PotCard::GetMyPrice() {
    if (Text* t = potPrice.get()) t->text = std::to_string(itemPrice);
}

void PotCard::delayGlow() {
    market::show(objectOf(Overlay), false);
}

void PotCard::PurchaseItem(PotCard* item) {
    PotCard& card = item ? *item : *this;
    // The highlight lights up before the cash check, so a tap gets a response even when the pot is
    // too expensive. On pot 0 the hand is hidden first, so that the glow shows without it.
    if (GameObject* glow = objectOf(card.Overlay)) {
        if (card.PotID == 0) market::show(glow->child(0), false);
        glow->setActive(true);
        // The delayed call goes through `card`, so the highlight that was lit is the one turned
        // off, even when another card was passed in.
        card.invoke("delayGlow", 0.1f, [&card] { card.delayGlow(); });
    }
    if (market::cash() < card.itemPrice) {
        // Nothing has been stored yet, so a refused purchase leaves cash and stock alone and only
        // the timed call ends the glow.
        market::cantBuy(events::levelEvent(events::OutOffCash_Pot, card.PotID));
        return;
    }
    market::payCash(card.itemPrice);
    const std::string key = potStockKey(card.PotID);
    // With cash 300, price 300 and no pots yet, the balance ends at 0 and the stock at 1.
    kvStore().setInt(key, kvStore().getInt(key, 0) + 1);
    market::flyCashFrom(card.itemPrice, card.buyButton.get());
    if (Text* t = card.AmountOwnText.get()) t->text = std::to_string(kvStore().getInt(key, 0));
    // After a successful purchase the highlight goes off within this same call, without waiting
    // for the timer.
    market::show(objectOf(card.Overlay), false);
    // Storing potTutorial happens only in the tutorial; outside it the hand-off just hides the
    // pointer.
    market::tutorialHandOff(card.buyButton.get(), keys::potTutorial);
}

void PotCard::describe(Fields<PotCard>& f) {
    f.field("PotID", &PotCard::PotID)
        .field("itemPrice", &PotCard::itemPrice)
        .field("AmountOwnText", &PotCard::AmountOwnText)
        .field("Overlay", &PotCard::Overlay)
        .field("potPrice", &PotCard::potPrice)
        .field("buyButton", &PotCard::buyButton)
        .field("basicContent", &PotCard::basicContent)
        .field("Lock", &PotCard::Lock)
        .field("RVBtn", &PotCard::RVBtn)
        .op("PurchaseItem", &PotCard::Purchase)
        .op("GetMyPrice", &PotCard::GetMyPrice)
        .op("delayGlow", &PotCard::delayGlow);
}

}  // namespace canopy
