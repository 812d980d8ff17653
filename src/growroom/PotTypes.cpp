/*
 * Runs the pot picker for as long as it is enabled. Enabling turns the look-ray off and builds the
 * cards, update refreshes their stock counts, and disabling destroys them and hands the controls
 * back. A card's index in cards_ doubles as its pot type: it selects the sprite, the stock key and
 * the type placed by a tap. The tap goes to GameController's CurrentShelf, so that has to be set
 * by then. PotRV and the HUD's retry event are shared with the reward offers.
 */
#include "growroom/PotTypes.h"

#include "core/GameController.h"
#include "core/ReferenceManager.h"
#include "core/StaticVariables.h"
#include "core/StoredKeys.h"
#include "growroom/GrowRoomShared.h"
#include "growroom/ItemCard.h"
#include "growroom/ShelfEvent.h"
#include "platform/engine.h"
#include "platform/kv_store.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/scene_file.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "ui/UIManager.h"

namespace canopy {

namespace {
// The shelf is looked up at the tap, not when the card is built. Without a controller, a current
// shelf or a ShelfEvent on it, the tap does nothing.
void placeOnCurrentShelf(int type) {
    GameController* gm = GameController::Instance();
    GameObject* place = gm ? gm->CurrentShelf.get() : nullptr;
    if (ShelfEvent* s = place ? place->getComponent<ShelfEvent>() : nullptr)
        s->ShowPot(type, true, true);
}
}  // namespace

void PotTypes::onEnable() {
    grow::setCastRay(false);
    EnableFunction();
    grow::setHidePickUp(true);
    grow::showHudBack(true);
    if (inTutorial()) {
        if (GameObject* bg = BGLayer.get()) bg->setActive(true);
        grow::showJoystick(false);
        grow::setShopButtonInteractable(false);
    }
    if (GameObject* p = onScreenPointer.get()) p->setActive(false);
    if (GameObject* p = specificSeed.get()) p->setActive(false);
}

void PotTypes::update() {
    // Set again each frame, so pick-up stays hidden even if other code shows it while the panel is
    // open.
    grow::setHidePickUp(true);
    // A pot bought in the market while this panel waits shows on its card at once.
    reassignText();
}

void PotTypes::onDisable() {
    grow::setHidePickUp(false);
    grow::setCastRay(true);
    grow::showHudBack(false);
    if (GameObject* bg = BGLayer.get()) bg->setActive(false);
    if (GameObject* p = onScreenPointer.get()) p->setActive(true);
    if (GameObject* p = specificSeed.get()) p->setActive(true);
    // While the tutorial runs, the joystick and shop button stay as onEnable left them; closing
    // this panel must not give them back early.
    if (!inTutorial()) {
        grow::setShopButtonInteractable(true);
        grow::showJoystick(true);
    }
    // The rewarded pot is bound to this panel's place; it must not outlive it.
    if (UIManager* ui = UIManager::Instance()) ui->OnRetryRewardEvent.removeAllListeners();
    for (auto& c : cards_)
        if (GameObject* o = c.get()) engine().destroy(*o);
    cards_.clear();
}

// Also bound as a scene operation, so it can run while cards exist; the old ones go first or the
// panel would show two sets.
void PotTypes::EnableFunction() {
    for (auto& c : cards_)
        if (GameObject* o = c.get()) engine().destroy(*o);
    cards_.clear();
    // Drawn anew for each build. The range starts at 1, so card 0 does not carry the rewarded
    // offer.
    StaticVariables::PotRV = gameRandom().range(1, 4);
    const bool tutorial = inTutorial();
    const bool complete = tutorialComplete();
    for (int i = 0; i < NumberOfUnlockPots; ++i) {
        GameObject* cardObj =
            grow::makeCard("PotUI", cardParent ? *cardParent.get() : gameObject());
        // Stopping here instead of skipping keeps cards_ free of gaps, which reassignText needs to
        // read the index as the pot type.
        if (!cardObj) return;
        // Each card can be found by name: "PotUI", "PotUI1", "PotUI2", ...
        if (i > 0) cardObj->setName("PotUI" + std::to_string(i));
        cards_.emplace_back(cardObj);
        ItemCard* card = cardObj->getComponent<ItemCard>();
        if (!card) continue;
        if (Image* pic = card->picture()) {
            // With fewer sprites than NumberOfUnlockPots, the extra cards still appear and can be
            // tapped, but have no picture. With 4 pots and 3 sprites, that is card 3.
            if (i < static_cast<int>(PotSprites.size())) {
                pic->sprite = PotSprites[static_cast<size_t>(i)];
                pic->setNativeSize();
                // setNativeSize takes the sprite's own size, so the fixed card size has to be set
                // after it.
                rectTransformOf(pic->gameObject()).sizeDelta = {140, 140};
                card->ItemID = i;
                if (GameObject* c = card->counter.get()) c->setActive(true);
            } else {
                pic->sprite.clear();
            }
        }
        if (Text* label = card->countLabel())
            label->text =
                std::to_string(kvStore().getInt(keyWithNumber(keys::TotalPotPrefix, i), 0));
        if (Button* b = card->button()) {
            b->onClick.removeAllListeners();
            b->onClick.addListener([i] { placeOnCurrentShelf(i); });
        }
        GameObject* glow = card->glow.get();
        if (tutorial && glow) {
            glow->setActive(true);
            // In the tutorial the first card is the one to tap. The others get a dark overlay that
            // catches touches, so their buttons below do not react.
            if (i > 0) {
                if (Image* gi = glow->getComponent<Image>()) {
                    gi->sprite.clear();
                    gi->color = overlay;
                    gi->raycastTarget = true;
                }
                card->setGlowAnimated(false);
            } else {
                // The highlight points at the card the tutorial wants tapped; it takes no touch.
                if (Image* gi = glow->getComponent<Image>()) gi->raycastTarget = false;
                if (GameObject* hand = glow->child(1)) hand->setActive(true);
            }
        }
        // The offer appears on one card at most, and not before the tutorial is complete.
        if (complete && i == StaticVariables::PotRV)
            if (Button* rv = card->RVButton.get()) {
                // Copied because PotRV is redrawn at the next build; the listener must grant the
                // type its card shows.
                const int type = StaticVariables::PotRV;
                rv->gameObject().setActive(true);
                rv->interactable = true;
                rv->onClick.removeAllListeners();
                rv->onClick.addListener([type] {
                    if (GameController* gm = GameController::Instance())
                        gm->GivePot4HUDReward(type);
                });
            }
    }
}

// Reads the counts from the store again, without rebuilding cards, so listeners and overlays stay
// as they are.
void PotTypes::reassignText() {
    for (size_t i = 0; i < cards_.size(); ++i)
        if (GameObject* o = cards_[i].get())
            if (ItemCard* card = o->getComponent<ItemCard>())
                if (Text* label = card->countLabel())
                    label->text =
                        std::to_string(kvStore().getInt(keyWithNumber(keys::TotalPotPrefix, i), 0));
}

// The names are what scene files use. "specificSead" differs from the member specificSeed and has
// to stay so for scenes that set it.
void PotTypes::describe(Fields<PotTypes>& f) {
    f.field("NumberOfUnlockPots", &PotTypes::NumberOfUnlockPots)
        .field("overlay", &PotTypes::overlay)
        .field("PotSprites", &PotTypes::PotSprites)
        .field("BGLayer", &PotTypes::BGLayer)
        .field("cardParent", &PotTypes::cardParent)
        .field("onScreenPointer", &PotTypes::onScreenPointer)
        .field("specificSead", &PotTypes::specificSeed)
        .op("reassignText", &PotTypes::reassignText)
        .op("EnableFunction", &PotTypes::EnableFunction);
}

}  // namespace canopy
