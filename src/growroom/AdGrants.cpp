// The grow room's side of advertising: a free pot onto the shelf, a free nutrient to the plant.
#include "growroom/AdGrants.h"

#include "ads/AdsHost.h"
#include "core/GameController.h"
#include "core/ReferenceManager.h"
#include "growroom/RoomSelection.h"
#include "growroom/ShelfEvent.h"
#include "growroom/UIManagerGrowRoom.h"
#include "platform/world/joystick.h"
#include "ui/UIManager.h"

namespace canopy::grow {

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

// Back to walking from the pickers, then a pot of `type` from stock on the shelf place the
// player works at.
void placePotOnCurrentShelf(int type) {
    handBackToPlayer();
    GameObject* place = grow::ShelfSelection::current();
    if (ShelfEvent* s = place ? place->getComponent<ShelfEvent>() : nullptr)
        s->ShowPot(type, true, true);
}

// Back to walking from the pickers, then one nutrient of `kind` from stock for the plant at
// hand; a plant that cannot take it leaves the bottle in stock.
void feedCurrentPlant(int kind) {
    handBackToPlayer();
    // From stock, and only for a planted pot that has no nutrient yet.
    if (UIManager* ui = UIManager::Instance()) GiveNutrientToPlant(*ui, kind, true);
}

// The seed picker and the HUD's back button close.
void closeSeedPicker() {
    if (UIManager* ui = UIManager::Instance()) setActive(ui->GamePlayCanvaseItems.SeadUI, false);
    if (ReferenceManager* refs = ReferenceManager::Instance()) setActive(refs->HUDBack, false);
}

}  // namespace

void installAdGrants(Engine& engine, StockAdds stock) {
    adshost::Answers& a = adshost::answersOf(engine);
    a.grant(RewardGrant::PotShelf) = [stock](int type, int) {
        // Straight onto the shelf, from stock: the owned count ends where it was.
        if (stock.pot) stock.pot(type);
        placePotOnCurrentShelf(type);
    };
    a.grant(RewardGrant::Nutrient) = [stock](int kind, int) {
        if (stock.nutrient) stock.nutrient(kind);
        closeSeedPicker();
    };
    a.grant(RewardGrant::NutrientHud) = [stock](int kind, int) {
        if (stock.nutrient) stock.nutrient(kind);
        feedCurrentPlant(kind);
    };
}

}  // namespace canopy::grow
