#include "core/InstalledUpgrades.h"

#include "core/GameManager1.h"
#include "platform/state_beside.h"

namespace canopy {

InstalledUpgrades& InstalledUpgrades::of(const GameManager1& gm) {
    return stateBeside<InstalledUpgrades>(gm);
}

}  // namespace canopy
