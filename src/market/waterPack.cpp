/*
 * Sells one kind of water pack: enabling the card binds its button and shows stock and price, and
 * a purchase turns cash into litres of stock. Stock is kept in litres but shown in bottles, so
 * PerBottleLitre is used on both paths. During the tutorial pack 0 is lit and the others are
 * locked.
 */
#include "market/waterPack.h"

#include "core/AnalyticsEvents.h"
#include "core/StaticVariables.h"
#include "market/MarketShared.h"
#include "market/StoreManager.h"
#include "platform/format.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace canopy {

void waterPack::onEnable() {
    if (Button* b = buyButton.get()) {
        // Enabling the card again would otherwise add a second listener, and one tap would buy
        // twice.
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
    // Reached in the tutorial alone; the strip is held still there.
    market::setScrollEnabled(market::marketStrip(), false);
}

void waterPack::showOwned() {
    // Litres become bottles: 6 litres at 1.5 per bottle show as 4. The check on PerBottleLitre
    // avoids dividing by zero and leaves the text unchanged.
    if (Text* t = totalOwnedText.get(); t && PerBottleLitre > 0)
        t->text = fmt::realText(StaticVariables::GetWaterStock(WaterPackID) / PerBottleLitre);
}

void waterPack::GetMyPrice() {
    StoreManager* store = StoreManager::Instance();
    // Without a store the empty table gives a price of 0.
    itemPrice = StoreManager::priceOf(store ? store->waterPrice : std::vector<int>{}, WaterPackID);
    if (Text* t = pricetext.get()) t->text = std::to_string(itemPrice);
}

void waterPack::PurchaseItem(waterPack* item) {
    // A null item means this card; from here on the price, stock and overlay are those of the
    // chosen card.
    waterPack& card = item ? *item : *this;
    // The tutorial's watering step counts the reach for water, bought or not.
    market::setTutorialWatered();
    if (market::cash() < card.itemPrice) {
        market::cantBuy(events::levelEvent(events::OutOffCash_Water, card.WaterPackID));
        return;
    }
    market::payCash(card.itemPrice);
    // A pack of 4 bottles at 1.5 litres adds 6 litres.
    StaticVariables::AddRemoveWater(card.WaterPackID,
                                    card.PerBottleLitre * static_cast<float>(card.waterPackAmount));
    market::flyCashFrom(card.itemPrice, card.buyButton.get());
    // Runs after the stock has changed, so the count includes the new bottles.
    card.showOwned();
    market::show(card.Overlay.get(), false);
    market::tutorialHandOff(card.buyButton.get(), {});
}

// The name PurchaseItem is registered to Purchase, not to the method above that takes a card.
void waterPack::describe(Fields<waterPack>& f) {
    f.field("WaterPackID", &waterPack::WaterPackID)
        .field("itemPrice", &waterPack::itemPrice)
        .field("waterPackAmount", &waterPack::waterPackAmount)
        .field("PerBottleLitre", &waterPack::PerBottleLitre)
        .field("pricetext", &waterPack::pricetext)
        .field("totalOwnedText", &waterPack::totalOwnedText)
        .field("Overlay", &waterPack::Overlay)
        .field("buyButton", &waterPack::buyButton)
        .field("lockOverlay", &waterPack::lockOverlay)
        .op("PurchaseItem", &waterPack::Purchase)
        .op("GetMyPrice", &waterPack::GetMyPrice);
}

}  // namespace canopy
