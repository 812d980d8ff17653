#include "core/LevelProgress.h"

#include "core/GameManager1.h"
#include "platform/state_beside.h"

namespace canopy {

LevelProgress& LevelProgress::of(const GameManager1& gm) {
    return stateBeside<LevelProgress>(gm);
}

}  // namespace canopy
