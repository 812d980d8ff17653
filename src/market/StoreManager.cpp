/*
 * Lights and clears the highlights on the market's cards, hides and restores the panel in
 * LastPanel, draws the two rewarded picks and moves the market's scroll strip. Each highlight call
 * goes through glowAll or glowOne, which ask overlayOf for a card's highlight object and pass it
 * to market::show. The panel calls work as a pair through isActive: offpreviousPanel saves the
 * state and OnpreviousPanel puts it back.
 */
#include "market/StoreManager.h"

#include "core/GameHooks.h"
#include "core/RewardedPicks.h"
#include "market/Accessory.h"
#include "market/MarketShared.h"
#include "market/NutrientCard.h"
#include "market/PotCard.h"
#include "market/SeedCard.h"
#include "market/StorePanelSelection.h"
#include "market/WaterCard.h"
#include "platform/random.h"
#include "platform/ui/image.h"
#include "platform/ui/scroll_rect.h"

namespace canopy {

namespace {

// The highlight of a card object, whichever kind of card it carries.
GameObject* overlayOf(GameObject* card) {
    // The card kinds have no shared base used here, so each component type is tried in turn and
    // the first one found decides. A card with none of the five gives null.
    if (!card) return nullptr;
    if (auto* c = card->getComponent<PotCard>()) {
        // A pot card's Overlay is an Image, so its owning object is returned; the other kinds hold
        // the object itself.
        Image* i = c->Overlay.get();
        return i ? &i->gameObject() : nullptr;
    }
    if (auto* c = card->getComponent<SeedCard>()) return c->Overlay.get();
    if (auto* c = card->getComponent<WaterCard>()) return c->Overlay.get();
    if (auto* c = card->getComponent<NutrientCard>()) return c->Overlay.get();
    if (auto* c = card->getComponent<Accessory>()) return c->Overlay.get();
    return nullptr;
}

void glowAll(const std::vector<Ref<GameObject>>& cards, bool on) {
    for (const auto& c : cards) market::show(overlayOf(c.get()), on);
}

void glowOne(const std::vector<Ref<GameObject>>& cards, int i, bool on) {
    // An index outside the list is ignored. With 4 cards, 3 lights the last one, while -1 and 4 do
    // nothing.
    if (i >= 0 && i < static_cast<int>(cards.size()))
        market::show(overlayOf(cards[static_cast<size_t>(i)].get()), on);
}

}  // namespace

void StoreManager::SetGlow() {
    glowAll(potsCards, false);
    glowAll(seadCards, false);
    glowAll(waterBottleCards, false);
    glowAll(nutrientsCards, false);
    glowAll(AccessoryCards, false);
}

void StoreManager::SetPotGlow(bool status) {
    glowAll(potsCards, status);
}
void StoreManager::SetSeedGlow(bool status) {
    glowAll(seadCards, status);
}
void StoreManager::SetWaterGlow(bool status) {
    glowAll(waterBottleCards, status);
}
void StoreManager::SetNutrientGlow(bool status) {
    glowAll(nutrientsCards, status);
}
void StoreManager::SetAccessoryGlow(bool) {
    glowAll(AccessoryCards, false);
}
// Lights one card and leaves the others as they are, so call SetAccessoryGlow or SetGlow first if
// just one should stay lit.
void StoreManager::SetAccessory(int index) {
    glowOne(AccessoryCards, index, true);
}

void StoreManager::offpreviousPanel() {
    if (GameObject* panel = LastPanel.get()) {
        // The state must be read before setActive(false), or it would come out false each time.
        // Calling this twice in a row saves false the second time.
        isActive = panel->activeInHierarchy();
        panel->setActive(false);
    }
}

void StoreManager::OnpreviousPanel() {
    if (GameObject* panel = LastPanel.get()) {
        panel->setActive(isActive);
        // Clearing the saved state means a second call without a new offpreviousPanel hides the
        // panel.
        isActive = false;
    }
}

void StoreManager::SetRVs() {
    // While a pot picker is present, both picks keep their values; otherwise the two are drawn
    // independently.
    if (potPickerPresent()) return;
    RewardedPicks::NutrientRV = gameRandom().range(1, 4);
    RewardedPicks::PotRV = gameRandom().range(1, 4);
}

void StoreManager::highlightPotCard(int type, bool on) {
    glowOne(potsCards, type, on);
}
void StoreManager::highlightSeedCard(int strain, bool on) {
    glowOne(seadCards, strain, on);
}
void StoreManager::highlightNutrientCard(int kind, bool on) {
    glowOne(nutrientsCards, kind, on);
}

void StoreManager::scrollContentTo(float position) {
    if (ScrollRect* strip = market::marketStrip()) strip->setHorizontalNormalizedPosition(position);
}

void StoreManager::describe(Fields<StoreManager>& f) {
    // The registered names are plain strings, apart from the C++ names: SetNutrientGlow is
    // registered as SetNiutrientGlow, and renaming the method does not change that.
    f.field("LastPanel", &StoreManager::LastPanel)
        .field("isActive", &StoreManager::isActive)
        .field("SeedsPrice", &StoreManager::SeedsPrice)
        .field("waterPrice", &StoreManager::waterPrice)
        .field("NutrientsPrice", &StoreManager::NutrientsPrice)
        .field("PotPrice", &StoreManager::PotPrice)
        .field("panelCards", &StoreManager::panelCards)
        .field("potsCards", &StoreManager::potsCards)
        .field("seadCards", &StoreManager::seadCards)
        .field("waterBottleCards", &StoreManager::waterBottleCards)
        .field("nutrientsCards", &StoreManager::nutrientsCards)
        .field("AccessoryCards", &StoreManager::AccessoryCards)
        .op("SetGlow", &StoreManager::SetGlow)
        .op("SetPotGlow", &StoreManager::SetPotGlow)
        .op("SetSeedGlow", &StoreManager::SetSeedGlow)
        .op("SetWaterGlow", &StoreManager::SetWaterGlow)
        .op("SetNiutrientGlow", &StoreManager::SetNutrientGlow)
        .op("SetAccessoryGlow", &StoreManager::SetAccessoryGlow)
        .op("SetAccessory", &StoreManager::SetAccessory)
        .op("offpreviousPanel", &StoreManager::offpreviousPanel)
        .op("OnpreviousPanel", &StoreManager::OnpreviousPanel)
        .op("SetRVs", &StoreManager::SetRVs);
}

}  // namespace canopy
