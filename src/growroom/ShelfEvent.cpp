/*
 * Fills one shelf place with a pot and frees it again. A tap on a free place runs InstantiatePot,
 * which opens the pot panel and moves the camera. ShowPot then takes a pot type, charges the stock
 * when asked, has CreateAPot build the pot and lines it up with its anchor. CreateAPot links pot
 * and place both ways, and ShelfPot uses that link at harvest to ask for a replacement or to free
 * the place.
 */
#include "growroom/ShelfEvent.h"

#include "core/FloorFlags.h"
#include "core/GameController.h"
#include "core/GameHooks.h"
#include "core/ShelfPositions.h"
#include "core/StoredKeys.h"
#include "growroom/GlowingMaterialSetting.h"
#include "growroom/GrowRoomShared.h"
#include "growroom/RoomCommit.h"
#include "growroom/RoomSelection.h"
#include "growroom/ShelfPot.h"
#include "platform/kv_store.h"
#include "platform/log.h"
#include "platform/scene_file.h"
#include "platform/tween.h"
#include "platform/ui/button.h"
#include "platform/world/audio_source.h"
#include "platform/world/box_collider.h"
#include "platform/world/mouse_look.h"
#include "ui/SoundManager.h"
#include "ui/UIManager.h"

namespace canopy {

// An index outside PotsPosition gives back only the icon, so such a place offers no button and no
// tap. The tap holds a Ref, because the place may be destroyed before the answer is used; the look
// ray is switched off either way.
LookAnswer ShelfEvent::lookedAt() {
    LookAnswer answer;
    answer.icon = Pot;
    if (current < 0 || current >= static_cast<int>(PotsPosition.size())) return answer;
    answer.button = LookAnswer::Button::Shown;
    answer.tap = [place = Ref<ShelfEvent>(this)] {
        if (ShelfEvent* p = place.get()) p->InstantiatePot(&p->gameObject());
        setLookRayOn(false);
    };
    return answer;
}

// The result goes to the scene files as a template name, so the spelling has to match the
// template. ShowPot takes the empty string as "create nothing".
std::string ShelfEvent::potTemplateName(int pottype) {
    switch (pottype) {
        case 0:
            return "Basic";
        case 1:
            return "Pro";
        case 2:
            return "Steal";
        case 3:
            return "Platinum";
        default:
            return {};
    }
}

BoxCollider* ShelfEvent::ownCollider() const {
    return gameObject().getComponent<BoxCollider>();
}

// A pot already being destroyed counts as none, so callers never get one that is about to vanish.
ShelfPot* ShelfEvent::pot() const {
    GameObject* o = PotObject.get();
    return o && !o->isDestroying() ? o->getComponent<ShelfPot>() : nullptr;
}

void ShelfEvent::InstantiatePot(GameObject*) {
    shelf = ownCollider();
    GameController* gm = GameController::Instance();
    // Without a valid position there is nowhere to stand a pot: the pick-up button is hidden and
    // the panel stays closed.
    if (current < 0 || current >= static_cast<int>(PotsPosition.size())) {
        if (gm) FloorFlags::of(*gm).HidepickUpButton = true;
        return;
    }
    // The ray stays off while the panel is used; the callback that CreateAPot hands over turns it
    // on again through onray.
    grow::setCastRay(false);
    if (gm) grow::ShelfSelection::of(*gm).CurrentShelf = Ref<GameObject>(&gameObject());
    if (inTutorial()) grow::setInstruction(2);
    if (UIManager* ui = UIManager::Instance())
        if (GameObject* panel = ui->GamePlayCanvaseItems.PotUI.get()) panel->setActive(true);
    // PotcameraTransform may be shorter than PotsPosition; a place without a camera point leaves
    // the camera where it is.
    if (gm && current < static_cast<int>(PotcameraTransform.size()))
        if (GameObject* point = PotcameraTransform[static_cast<size_t>(current)].get())
            gm->SetCameraposition(*point);
}

// With minusFromStock false the pot costs nothing, which is how a harvested pot gets its
// replacement. With it true, one pot of the type must be in stock.
void ShelfEvent::ShowPot(int pottype, bool minusFromStock, bool Animation, GameObject*) {
    grow::hudButtonSound();
    grow::setHidePickUp(false);
    for (int i = 0; i < 4; ++i) highlightMarketCard(MarketItem::Pot, i, false);

    const std::string name = potTemplateName(pottype);
    if (!name.empty()) {
        if (!minusFromStock) {
            CreateAPot(pottype, name, false);
        } else {
            const std::string key = keyWithNumber(keys::TotalPotPrefix, pottype);
            const int stock = kvStore().getInt(key, 0);
            // Returns before anything is created or stored, so the place stays free and the stock
            // count is untouched.
            if (stock < 1) {
                // No pot of this type: the market's pots page, with this pot's card lit.
                UIManager* ui = UIManager::Instance();
                if (GameObject* panel = ui ? ui->NotEnoughPots.get() : nullptr)
                    if (GameObject* c0 = panel->child(0))
                        if (GameObject* c1 = c0->child(1))
                            if (Button* b = c1->getComponent<Button>()) b->onClick.invoke();
                if (GameController* gm = GameController::Instance())
                    grow::ShelfSelection::of(*gm).ActivePanel = 0;
                showMarketLastPanel();
                highlightMarketCard(MarketItem::Pot, pottype, true);
                return;
            }
            // The pot leaves the stock and stands on the shelf in one commit.
            grow::RoomCommit commit(myID);
            if (BoxCollider* c = ownCollider()) c->setEnabled(false);
            CreateAPot(pottype, name, true);
            // Runs inside the commit opened above, which lasts to the end of this block: with 3 in
            // stock, the new pot and the count of 2 are stored together.
            kvStore().setInt(key, stock - 1);
            if (ShelfPot* p = pot())
                p->TotalCostOnPlant += static_cast<float>(marketPrice(MarketItem::Pot, pottype));
        }
    }

    GameObject* potObj = PotObject.get();
    if (potObj && !potObj->isDestroying() && current >= 0 &&
        current < static_cast<int>(PotsPosition.size())) {
        if (GameObject* anchor = PotsPosition[static_cast<size_t>(current)].get()) {
            // Pot and anchor now share a parent, so the local scale copied below gives both the
            // same size.
            potObj->setParent(anchor->parent());
            // Starts 1.2 above the place. With Animation the pot drops from there to the anchor
            // after 0.1 s; without it the position is overwritten at once.
            potObj->transform().setPosition(transform().position() + Vec3(0, 1.2f, 0));
            if (Animation) {
                tween::move(*potObj, anchor->transform().position(), 0.9f)
                    .setDelay(0.1f)
                    .setEase(Ease::InExpo);
                if (AudioSource* a = potObj->getComponent<AudioSource>())
                    if (SoundManager* s = SoundManager::Instance()) s->PlaySound(a);
            } else {
                potObj->transform().setPosition(anchor->transform().position());
            }
            potObj->transform().setRotation(anchor->transform().rotation());
            potObj->transform().setLocalScale(anchor->transform().localScale());
        }
    }
    if (UIManager* ui = UIManager::Instance())
        if (GameObject* panel = ui->GamePlayCanvaseItems.PotUI.get()) panel->setActive(false);
    grow::showJoystick(true);
}

void ShelfEvent::CreateAPot(int pottype, const std::string& Potname, bool addGlow) {
    if (inTutorial()) {
        grow::logEvent("Tutorial_Pot_Placed");
        grow::setInstruction(3);
    }
    // Collider and marker go off together, so the look ray meets the pot and not the place behind
    // it. ShowPlantingArea is the reverse.
    if (BoxCollider* c = ownCollider()) c->setEnabled(false);
    if (GameObject* marker = gameObject().child(1)) marker->setActive(false);

    SceneFiles* files = sceneFiles();
    GameObject* potObj = files ? files->instantiate(Potname, nullptr) : nullptr;
    if (!potObj) {
        log::error(log::line("grow room: no pot template \"", Potname, "\""));
        return;
    }
    Potobj = Ref<GameObject>(potObj);
    // This is the handle pot() reads, so from here on the place counts as taken.
    PotObject = Ref<GameObject>(potObj);
    potObj->setActive(true);
    if (ShelfPot* p = potObj->getComponent<ShelfPot>()) {
        // The back link gives the pot its shelf number, which picks its fan and light upgrades and
        // the shelf its harvest commits.
        p->shelf = Ref<ShelfEvent>(this);
        p->Potnumber = current;
        p->PotType = pottype;
        // ShowPot passes addGlow only for a pot taken from stock, so a replacement after a harvest
        // never glows.
        if (!tutorialComplete() && addGlow) {
            grow::showJoystick(false);
            if (GameController* gm = GameController::Instance())
                if (MouseLook* look = gm->ml.get()) look->setEnabled(false);
            setGlowOnChildren(p->BrokenPot.get(), true);
        }
    }
    if (GameController* gm = GameController::Instance()) {
        // A Ref and not the bare pointer, since the place may be gone when the callback runs.
        Ref<ShelfEvent> self(this);
        gm->ActivePlayer(1.5f, [self] {
            if (ShelfEvent* s = self.get()) s->onray();
        });
    }
}

void ShelfEvent::onray() {
    grow::setCastRay(true);
}

void ShelfEvent::ShowPlantingArea() {
    if (BoxCollider* c = ownCollider()) c->setEnabled(true);
    if (GameObject* marker = gameObject().child(1)) marker->setActive(true);
}

// The registered name "ShowPantingArea" differs from the method's own spelling; renaming the
// method must leave the string as it is.
void ShelfEvent::describe(Fields<ShelfEvent>& f) {
    f.field("myID", &ShelfEvent::myID)
        .field("PotsPosition", &ShelfEvent::PotsPosition)
        .field("PotcameraTransform", &ShelfEvent::PotcameraTransform)
        .field("current", &ShelfEvent::current)
        .field("Pot", &ShelfEvent::Pot)
        .op("onray", &ShelfEvent::onray)
        .op("ShowPantingArea", &ShelfEvent::ShowPlantingArea);
}

}  // namespace canopy
