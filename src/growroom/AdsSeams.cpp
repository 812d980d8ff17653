// The grow room's side of advertising: a free pot onto the shelf, a free nutrient to the plant.
#include "ads/AdsSeams.h"

#include "core/GameManager1.h"
#include "core/ReferenceManager.h"
#include "growroom/RoomSelection.h"
#include "growroom/ShelfEvent.h"
#include "growroom/UIManagerGrowRoom.h"
#include "platform/world/joystick.h"
#include "ui/UIManager.h"

namespace canopy::adseams {

namespace {
// Back to walking after a picker: control, joystick, pickers and the HUD back button.
void handBackToPlayer() {
    GameManager1* gm = GameManager1::Instance();
    if (gm) gm->ActivePlayer1();
    if (UIManager* ui = UIManager::Instance()) {
        setActive(ui->GamePlayCanvaseItems.PotUI, false);
        setActive(ui->GamePlayCanvaseItems.SeadUI, false);
    }
    if (gm)
        if (Joystick* j = gm->joystick.get()) j->gameObject().setActive(true);
    if (ReferenceManager* refs = ReferenceManager::Instance()) setActive(refs->HUDBack, false);
}
}  // namespace

void placePotOnCurrentShelf(int type) {
    handBackToPlayer();
    GameObject* place = grow::ShelfSelection::current();
    if (ShelfEvent* s = place ? place->getComponent<ShelfEvent>() : nullptr)
        s->ShowPot(type, true, true);
}

void feedCurrentPlant(int kind) {
    handBackToPlayer();
    // From stock, and only for a planted pot that has no nutrient yet.
    if (UIManager* ui = UIManager::Instance()) grow::GiveNutrienttoplant(*ui, kind, true);
}

void closeSeedPicker() {
    if (UIManager* ui = UIManager::Instance()) setActive(ui->GamePlayCanvaseItems.SeadUI, false);
    if (ReferenceManager* refs = ReferenceManager::Instance()) setActive(refs->HUDBack, false);
}

}  // namespace canopy::adseams
