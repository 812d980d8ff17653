/*
 * Runs the item picker for seeds, water and nutrients. Enabling only sets up the controls; the
 * cards come from SeedAndWater, called with the list to offer and the pot it is for. A tap hands
 * the card's index to ThrowSeed, and a list of one item is used without a tap. cards_ and
 * cardKeys_ run in parallel, so that update can refresh each count from its store key. Disabling
 * closes the pot's nutrient choice, drops the reward retry and destroys the cards.
 */
#include "growroom/SeedTypes.h"

#include "core/GameController.h"
#include "core/ReferenceManager.h"
#include "core/StaticVariables.h"
#include "core/StoredKeys.h"
#include "growroom/GrowRoomShared.h"
#include "growroom/ItemCard.h"
#include "growroom/ShelfPot.h"
#include "growroom/UIManagerGrowRoom.h"
#include "platform/engine.h"
#include "platform/kv_store.h"
#include "platform/log.h"
#include "platform/scene_file.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "ui/UIManager.h"

namespace canopy {

void SeedTypes::onEnable() {
    grow::setHidePickUp(true);
    grow::showHudBack(true);
    grow::setCastRay(false);
    if (inTutorial()) {
        if (GameObject* bg = BGLayer.get()) bg->setActive(true);
        grow::showJoystick(false);
        grow::setShopButtonInteractable(false);
    }
    if (GameObject* p = onScreenPointer.get()) p->setActive(false);
}

void SeedTypes::update() {
    grow::setHidePickUp(true);
    // A seed bought in the market while this panel waits (an empty stock opens the market over
    // it) shows on its card at once.
    reassignText();
}

void SeedTypes::onDisable() {
    grow::setHidePickUp(false);
    grow::setCastRay(true);
    if (GameObject* bg = BGLayer.get()) bg->setActive(false);
    if (GameObject* p = onScreenPointer.get()) p->setActive(true);
    // During the tutorial the joystick and shop button are left as they are, since the tutorial
    // decides when the player gets them back.
    if (!inTutorial()) {
        grow::setShopButtonInteractable(true);
        grow::showJoystick(true);
    }
    // HudAgainstPot is the object SeedAndWater was last given; if it leads to no pot, there is no
    // choice to close.
    if (ShelfPot* pot = grow::potOf(HudAgainstPot.get())) pot->closeNutrientChoice();
    grow::showHudBack(false);
    // The free nutrient's retry belongs to this picker's pot; it must not outlive the picker.
    if (UIManager* ui = UIManager::Instance()) ui->OnRetryRewardEvent.removeAllListeners();
    clearCards();
}

// Both lists are emptied together, because reassignText pairs them by index.
void SeedTypes::clearCards() {
    for (auto& c : cards_)
        if (GameObject* o = c.get()) engine().destroy(*o);
    cards_.clear();
    cardKeys_.clear();
}

void SeedTypes::SeedAndWater(const std::vector<SpriteWithPrefId>& seedSprites1, ItemPanel id,
                             GameObject* hudFor, int unlockitems, int water) {
    // A copy: the list may be one of this panel's own fields.
    const std::vector<SpriteWithPrefId> entries = seedSprites1;
    const int count = static_cast<int>(entries.size());
    // Cards from this index on are locked. With 5 entries and unlockitems 3, cards 0 to 2 are open
    // and 3 and 4 locked; an unlockitems above 5 simply opens all five.
    const int unlocked = std::min(count, unlockitems);
    // The cards' window widens for them; the panel itself stays the full-screen dimmer.
    GameObject* window = cardParent ? cardParent->parent() : nullptr;
    rectTransformOf(window ? *window : gameObject()).setWidth(1250);
    // The window's title names what the cards offer.
    if (window)
        for (const auto& part : window->children())
            if (Text* t = part->name() == "Title" ? part->getComponent<Text>() : nullptr)
                t->text = id == Nutrients ? "Nutrients" : id == Water ? "Water" : "Seeds";
    // An empty list ends here, after the window's width and title are set but before clearCards,
    // so cards already shown remain.
    if (count == 0) return;
    clearCards();
    UIManager* ui = UIManager::Instance();
    const bool tutorial = inTutorial();
    for (int i = 0; i < count; ++i) {
        GameObject* cardObj =
            grow::makeCard("SeedUI", cardParent ? *cardParent.get() : gameObject());
        if (!cardObj) return;
        cards_.emplace_back(cardObj);
        // Stored right after the card and before the continue below, so a card without an ItemCard
        // still keeps both lists in step.
        cardKeys_.push_back(entries[static_cast<size_t>(i)].id);
        ItemCard* card = cardObj->getComponent<ItemCard>();
        if (!card) continue;
        card->ItemID = i;
        const SpriteWithPrefId& e = entries[static_cast<size_t>(i)];
        if (Image* pic = card->picture()) {
            if (!e.sprite.empty()) {
                pic->sprite = e.sprite;
                // The native size comes from the sprite just set; the fixed size after it
                // overrides that, so pictures of different sizes fit the card.
                pic->setNativeSize();
                rectTransformOf(pic->gameObject()).sizeDelta = {150, 190};
                if (GameObject* c = card->counter.get()) c->setActive(true);
            } else {
                pic->sprite.clear();
            }
        }
        if (Text* label = card->countLabel()) label->text = std::to_string(e.getMyCount());
        if (Button* b = card->button()) {
            b->onClick.removeAllListeners();
            // The index and water are captured by value, as the loop variable is gone by the time
            // of the tap. The HUD is looked up then too, so a missing one makes the tap do
            // nothing.
            b->onClick.addListener([i, water] {
                if (UIManager* u = UIManager::Instance()) grow::ThrowSeed(*u, i, water, true);
            });
        }
        HudAgainstPot = Ref<GameObject>(hudFor);

        GameObject* glow = card->glow.get();
        if (i < unlocked) {
            if (glow) glow->setActive(false);
            card->setGlowAnimated(false);
        } else {
            // Locked: the glow covers the card and takes its touches.
            if (glow) glow->setActive(true);
            // Child 0 / 0 holds the count label, so switching it off hides the stock of a locked
            // card.
            if (GameObject* c0 = cardObj->child(0))
                if (GameObject* c00 = c0->child(0)) c00->setActive(false);
        }
        // Comes after the lock handling because it overrides it: the first card's glow, switched
        // off above when unlocked, is turned on again as the tutorial's highlight.
        if (tutorial && glow) {
            glow->setActive(true);
            Image* gi = glow->getComponent<Image>();
            if (i > 0) {
                if (gi) {
                    gi->sprite.clear();
                    gi->color = overlay;
                    // Catching touches here keeps the button underneath from reacting, so the
                    // tutorial player can only take the first card.
                    gi->raycastTarget = true;
                }
                card->setGlowAnimated(false);
            } else {
                // The highlight points at the card the tutorial wants tapped; it takes no touch.
                if (gi) gi->raycastTarget = false;
                if (gi && ui) gi->sprite = ui->GlowImage;
                card->setGlowAnimated(true);
                if (GameObject* g0 = glow->child(0)) g0->setActive(false);
                if (GameObject* g1 = glow->child(1)) g1->setActive(true);
            }
        }
        // The offer needs an empty stock as well as the right level. OnRVButtonLevelBased accepts
        // one index per level, so at most one card gets it and NutrientRV is set at most once per
        // build.
        if (id == Nutrients && OnRVButtonLevelBased(i) &&
            kvStore().getInt(keyWithNumber(keys::TotalNiutrientsPrefix, i), 0) <= 0) {
            StaticVariables::NutrientRV = i;
            if (Button* rv = card->RVButton.get()) {
                rv->gameObject().setActive(true);
                rv->interactable = true;
                rv->onClick.removeAllListeners();
                rv->onClick.addListener([i] {
                    if (GameController* gm = GameController::Instance())
                        gm->GiveNutrientRewardHUD(i);
                });
            }
        }
    }
    // With a single item there is nothing to choose, so it is used at once, with 0 as the water
    // argument. This waits until after the loop, when the card exists and HudAgainstPot is set.
    if (count == 1)
        if (UIManager* u = UIManager::Instance()) grow::ThrowSeed(*u, 0, 0, true);
}

// Picks the nutrient card that may carry the rewarded offer. Below level 4 it is the card with the
// level's own index, once the tutorial is complete: level 2 gives card 2. From level 4 on it
// alternates, with odd levels giving card 2 and even ones card 3, so level 5 gives 2 and level 6
// gives 3.
bool SeedTypes::OnRVButtonLevelBased(int index) const {
    const int level = storedLevel();
    if (level < 4) return index == level && tutorialComplete();
    return level % 2 == 1 ? index == 2 : index == 3;
}

void SeedTypes::reassignText() {
    // For other values of actionNumber, such as water, the cards keep the count written when they
    // were built.
    if (actionNumber != Seeds && actionNumber != Nutrients) return;
    // Checking both sizes keeps the index valid in both lists. A key missing from the store reads
    // as 0.
    for (size_t i = 0; i < cards_.size() && i < cardKeys_.size(); ++i)
        if (GameObject* o = cards_[i].get())
            if (ItemCard* card = o->getComponent<ItemCard>())
                if (Text* label = card->countLabel())
                    label->text = std::to_string(kvStore().getInt(cardKeys_[i], 0));
}

// These are the names scene files use for the fields. SeedAndWater is not among the operations, as
// it needs arguments, so code has to call it.
void SeedTypes::describe(Fields<SeedTypes>& f) {
    f.field("overlay", &SeedTypes::overlay)
        .field("seedSprites", &SeedTypes::seedSprites)
        .field("WaterBottle", &SeedTypes::WaterBottle)
        .field("Nutrient", &SeedTypes::Nutrient)
        .field("BGLayer", &SeedTypes::BGLayer)
        .field("cardParent", &SeedTypes::cardParent)
        .field("onScreenPointer", &SeedTypes::onScreenPointer)
        .field("actionNumber", &SeedTypes::actionNumber)
        .op("reassignText", &SeedTypes::reassignText);
}

}  // namespace canopy
