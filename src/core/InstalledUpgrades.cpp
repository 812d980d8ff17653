#include "core/InstalledUpgrades.h"

#include "core/GameManager1.h"
#include "platform/state_beside.h"

namespace canopy {

namespace {
const StateBeside<InstalledUpgrades> installedUpgrades;
}  // namespace

InstalledUpgrades& InstalledUpgrades::of(const GameManager1& gm) {
    return installedUpgrades.of(gm);
}

}  // namespace canopy
