// The grow room's side of advertising: a free pot onto the shelf, a free nutrient to the plant.
#include "ads/AdsSeams.h"

#include "core/GameController.h"
#include "core/ReferenceManager.h"
#include "growroom/ShelfEvent.h"
#include "growroom/UIManagerGrowRoom.h"
#include "platform/world/joystick.h"
#include "ui/UIManager.h"

namespace canopy::adseams {

namespace {
// Back to walking after a picker: control, joystick, pickers and the HUD back button.
void handBackToPlayer() {
    GameController* gm = GameController::Instance();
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
    GameController* gm = GameController::Instance();
    GameObject* place = gm ? gm->CurrentShelf.get() : nullptr;
    if (ShelfEvent* s = place ? place->getComponent<ShelfEvent>() : nullptr)
        s->ShowPot(type, true, true);
}

void feedCurrentPlant(int kind) {
    handBackToPlayer();
    // From stock, and only for a planted pot that has no nutrient yet.
    if (UIManager* ui = UIManager::Instance()) grow::GiveNutrientToPlant(*ui, kind, true);
}

void closeSeedPicker() {
    if (UIManager* ui = UIManager::Instance()) setActive(ui->GamePlayCanvaseItems.SeadUI, false);
    if (ReferenceManager* refs = ReferenceManager::Instance()) setActive(refs->HUDBack, false);
}

}  // namespace canopy::adseams
