/*
 * Hands out the writable tallies that callers share for one controller.
 */
#include "core/GrowTallies.h"

#include "core/GameController.h"
#include "platform/state_beside.h"

namespace canopy {

GrowTallies& GrowTallies::of(const GameController& gm) {
    return stateBeside<GrowTallies>(gm);
}

}  // namespace canopy
