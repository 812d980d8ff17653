/*
 * Looks up the shelf selection beside the game controller and the pot selection beside the HUD;
 * current() finds the controller itself and gives null if there is none.
 */
#include "growroom/RoomSelection.h"

#include "core/GameController.h"
#include "platform/state_beside.h"
#include "ui/UIManager.h"

namespace canopy::grow {

ShelfSelection& ShelfSelection::of(const GameController& gm) {
    return stateBeside<ShelfSelection>(gm);
}

GameObject* ShelfSelection::current() {
    GameController* gm = GameController::Instance();
    return gm ? of(*gm).CurrentShelf.get() : nullptr;
}

PotSelection& PotSelection::of(const UIManager& hud) {
    return stateBeside<PotSelection>(hud);
}

}  // namespace canopy::grow
