#include "core/GrowTallies.h"

#include "core/GameManager1.h"
#include "platform/state_beside.h"

namespace canopy {

namespace {
const StateBeside<GrowTallies> growTallies;
}  // namespace

GrowTallies& GrowTallies::of(const GameManager1& gm) {
    return growTallies.of(gm);
}

}  // namespace canopy
