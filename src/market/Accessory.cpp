/*
 * Runs one accessory card of the market: it shows the owned count and price, sells a pack for cash
 * and can offer the pack for a rewarded ad. Enabling the card fills its texts and wires the buy
 * button to the purchase, which moves cash into the catalogue's stock. The ad path adds the price
 * to the cash and then runs the same purchase, so both routes update stock, card and waiting
 * customer alike. Stock lives in the GameController's catalogue, and the card reaches it by its
 * index.
 */
#include "market/Accessory.h"

#include "ads/AdsManager.h"
#include "core/AnalyticsEvents.h"
#include "core/GameController.h"
#include "core/GameHooks.h"
#include "core/Tutorial.h"
#include "market/MarketShared.h"
#include "platform/kv_store.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace canopy {

namespace {
// Null when there is no controller or the index lies outside the catalogue, so callers must check.
// The pointer leads into the controller's own vector, so look it up afresh for each use rather
// than keeping it.
AccessoryItem* itemAt(int index) {
    GameController* gm = GameController::Instance();
    if (!gm || index < 0 || index >= static_cast<int>(gm->AccessoryItems.size())) return nullptr;
    return &gm->AccessoryItems[static_cast<size_t>(index)];
}
}  // namespace

void Accessory::onEnable() {
    showOwned();
    // Clearing first keeps one purchase per tap: the card may be enabled many times, and each pass
    // adds a listener.
    if (Button* b = buyButton.get()) {
        b->onClick.removeAllListeners();
        b->onClick.addListener([this] { PurchaseItem(this); });
    }
    GetMyPrice();
    if (!inTutorial()) {
        market::setInteractable(buyButton.get(), true);
        market::show(lockOverlay.get(), false);
    } else {
        // During the tutorial the card stays covered and the strip cannot scroll.
        market::show(lockOverlay.get(), true);
        market::setScrollEnabled(market::marketStrip(), false);
    }
}

void Accessory::showOwned() {
    if (Text* t = AmountOwnText.get())
        if (const AccessoryItem* a = itemAt(Index)) t->text = std::to_string(a->Quantity());
}

void Accessory::GetMyPrice() {
    if (Text* t = AccessoryPrice.get()) t->text = std::to_string(PurchasePrice);
}

void Accessory::PurchaseItem(Accessory* item) {
    // A null `item` means this card. From here on everything goes through `card`, which need not
    // be `this`.
    Accessory& card = item ? *item : *this;
    AccessoryItem* accessory = itemAt(card.Index);
    if (!accessory) return;  // a card outside the catalogue sells nothing
    // Cash equal to the price is enough. The check comes before any change, so a refused purchase
    // leaves cash and stock as they were.
    if (market::cash() < card.PurchasePrice) {
        market::cantBuy(events::levelEvent(events::OutOffCash_Accessory, card.Index));
        return;
    }
    market::payCash(card.PurchasePrice);
    accessory->setQuantity(accessory->Quantity() + card.PurchaseQuanity);
    market::flyCashFrom(card.PurchasePrice, card.buyButton.get());
    // Reads the quantity back from the catalogue, so it has to follow setQuantity.
    card.showOwned();
    market::show(card.Overlay.get(), false);
    market::tutorialHandOff(card.buyButton.get(), {});

    // The customer at the counter asks again, now that the stock may cover the order.
    customerAsksAgain();
}

void Accessory::OnRVButtonLevelBased() {
    GameObject* rvObject = RVButton.get();
    Button* rv = rvObject ? rvObject->getComponent<Button>() : nullptr;
    if (rv) rv->onClick.removeAllListeners();
    // Up to level 3 the card whose index equals the level qualifies, once the tutorial is
    // complete. Later levels alternate: level 7 is odd and picks index 2, level 8 picks index 3.
    const int level = storedLevel();
    const bool qualifies =
        level <= 3 ? (Index == level && tutorialComplete()) : Index == (level % 2 == 1 ? 2 : 3);
    if (!qualifies) return;
    if (Button* b = buyButton.get()) b->gameObject().setActive(false);
    // The free accessory comes with a rewarded ad: its price in cash, then the purchase.
    if (rv)
        rv->onClick.addListener([self = Ref<Accessory>(this)] {
            AdsManager* ads = AdsManager::Instance();
            if (!ads) return;
            AdsManager::RewardFlow flow;
            // The card may be gone by the time the reward arrives, so the handle is resolved again
            // here. Cash goes in first because PurchaseItem takes the price out again: at a price
            // of 50 the balance gains 50, then loses 50, and the stock grows by one pack.
            flow.grant = [self] {
                Accessory* card = self.get();
                GameController* gm = GameController::Instance();
                if (!card || !gm) return;
                gm->UpdateCurrency(card->PurchasePrice);
                card->PurchaseItem(card);
            };
            ads->requestReward(std::move(flow));
        });
}

void Accessory::describe(Fields<Accessory>& f) {
    f.field("Index", &Accessory::Index)
        .field("Name", &Accessory::Name)
        .field("PurchasePrice", &Accessory::PurchasePrice)
        .field("PurchaseQuanity", &Accessory::PurchaseQuanity)
        .field("AmountOwnText", &Accessory::AmountOwnText)
        .field("Overlay", &Accessory::Overlay)
        .field("AccessoryPrice", &Accessory::AccessoryPrice)
        .field("buyButton", &Accessory::buyButton)
        .field("lockOverlay", &Accessory::lockOverlay)
        .field("RVButton", &Accessory::RVButton)
        .op("PurchaseItem", &Accessory::Purchase)
        .op("GetMyPrice", &Accessory::GetMyPrice)
        .op("OnRVButtonLevelBased", &Accessory::OnRVButtonLevelBased);
}

}  // namespace canopy
