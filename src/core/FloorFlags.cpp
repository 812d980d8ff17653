#include "core/FloorFlags.h"

#include "core/GameManager1.h"
#include "platform/state_beside.h"

namespace canopy {

FloorFlags& FloorFlags::of(const GameManager1& gm) {
    return stateBeside<FloorFlags>(gm);
}

FloorFlags* FloorFlags::current() {
    GameManager1* gm = GameManager1::Instance();
    return gm ? &of(*gm) : nullptr;
}

}  // namespace canopy
