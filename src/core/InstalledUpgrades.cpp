/*
 * Hands out the writable upgrade flags that callers share for one controller.
 */
#include "core/InstalledUpgrades.h"

#include "core/GameController.h"
#include "platform/state_beside.h"

namespace canopy {

InstalledUpgrades& InstalledUpgrades::of(const GameController& gm) {
    return stateBeside<InstalledUpgrades>(gm);
}

}  // namespace canopy
