/*
 * Refreshes a water card whenever it is enabled and trades cash for water when it is tapped. Stock
 * is kept in litres and divided by the bottle size only for display. PurchaseItem charges the
 * itemPrice that GetMyPrice last stored, so the refresh has to come before a sale.
 */
#include "market/WaterCard.h"

#include "core/AnalyticsEvents.h"
#include "core/StaticVariables.h"
#include "market/MarketShared.h"
#include "market/StoreManager.h"
#include "platform/format.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace canopy {

void WaterCard::onEnable() {
    if (Button* b = buyButton.get()) {
        // Cleared first because the card can be enabled many times; a second listener would make
        // one tap buy twice.
        b->onClick.removeAllListeners();
        b->onClick.addListener([this] { PurchaseItem(this); });
    }
    showOwned();
    GetMyPrice();
    if (!inTutorial()) {
        market::setInteractable(buyButton.get(), true);
        market::show(lockOverlay.get(), false);
        return;
    }
    if (WaterPackID != 0) {
        market::show(lockOverlay.get(), true);
    } else if (GameObject* o = Overlay.get()) {
        o->setActive(true);
        market::show(o->child(0), true);
    }
    market::setScrollEnabled(market::marketStrip(), false);
}

void WaterCard::showOwned() {
    // The size check prevents a division by zero. With 20 litres in stock and 0.5 litres per
    // bottle, the count is 40.
    if (Text* t = totalOwnedText.get(); t && PerBottleLitre > 0)
        t->text = fmt::realText(StaticVariables::GetWaterStock(WaterPackID) / PerBottleLitre);
}

void WaterCard::GetMyPrice() {
    StoreManager* store = StoreManager::Instance();
    itemPrice = StoreManager::priceOf(store ? store->waterPrice : std::vector<int>{}, WaterPackID);
    if (Text* t = pricetext.get()) t->text = std::to_string(itemPrice);
}

void WaterCard::PurchaseItem(WaterCard* item) {
    // A null item means this card. Everything below goes through `card`, which may be a different
    // one from `this`.
    WaterCard& card = item ? *item : *this;
    // The tutorial's watering step counts the reach for water, bought or not.
    market::setTutorialWatered();
    // A balance equal to the price is enough.
    if (market::cash() < card.itemPrice) {
        market::cantBuy(events::levelEvent(events::OutOffCash_Water, card.WaterPackID));
        return;
    }
    market::payCash(card.itemPrice);
    // Adds litres, not bottles: 6 bottles of 0.5 litres add 3.
    StaticVariables::AddRemoveWater(card.WaterPackID,
                                    card.PerBottleLitre * static_cast<float>(card.waterPackAmount));
    market::flyCashFrom(card.itemPrice, card.buyButton.get());
    card.showOwned();
    market::show(card.Overlay.get(), false);
    market::tutorialHandOff(card.buyButton.get(), {});
}

void WaterCard::describe(Fields<WaterCard>& f) {
    f.field("WaterPackID", &WaterCard::WaterPackID)
        .field("itemPrice", &WaterCard::itemPrice)
        .field("waterPackAmount", &WaterCard::waterPackAmount)
        .field("PerBottleLitre", &WaterCard::PerBottleLitre)
        .field("pricetext", &WaterCard::pricetext)
        .field("totalOwnedText", &WaterCard::totalOwnedText)
        .field("Overlay", &WaterCard::Overlay)
        .field("buyButton", &WaterCard::buyButton)
        .field("lockOverlay", &WaterCard::lockOverlay)
        .op("PurchaseItem", &WaterCard::Purchase)
        .op("GetMyPrice", &WaterCard::GetMyPrice);
}

}  // namespace canopy
