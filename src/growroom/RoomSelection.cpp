#include "growroom/RoomSelection.h"

#include "core/GameManager1.h"
#include "platform/state_beside.h"
#include "ui/UIManager.h"

namespace canopy::grow {

ShelfSelection& ShelfSelection::of(const GameManager1& gm) {
    return stateBeside<ShelfSelection>(gm);
}

GameObject* ShelfSelection::current() {
    GameManager1* gm = GameManager1::Instance();
    return gm ? of(*gm).CurrentShelf.get() : nullptr;
}

PotSelection& PotSelection::of(const UIManager& hud) {
    return stateBeside<PotSelection>(hud);
}

}  // namespace canopy::grow
