/*
 * Finds the play-floor flags kept beside a game controller; the lookup without an argument gives
 * null when no controller exists, so callers check it.
 */
#include "core/FloorFlags.h"

#include "core/GameController.h"
#include "platform/state_beside.h"

namespace canopy {

FloorFlags& FloorFlags::of(const GameController& gm) {
    return stateBeside<FloorFlags>(gm);
}

FloorFlags* FloorFlags::current() {
    GameController* gm = GameController::Instance();
    return gm ? &of(*gm) : nullptr;
}

}  // namespace canopy
