/*
 * Hands out the writable progress counts shared for one controller.
 */
#include "core/LevelProgress.h"

#include "core/GameController.h"
#include "platform/state_beside.h"

namespace canopy {

LevelProgress& LevelProgress::of(const GameController& gm) {
    return stateBeside<LevelProgress>(gm);
}

}  // namespace canopy
