#include "core/GrowTallies.h"

#include "core/GameManager1.h"
#include "platform/state_beside.h"

namespace canopy {

GrowTallies& GrowTallies::of(const GameManager1& gm) {
    return stateBeside<GrowTallies>(gm);
}

}  // namespace canopy
