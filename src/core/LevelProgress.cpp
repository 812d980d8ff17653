#include "core/LevelProgress.h"

#include "core/GameManager1.h"
#include "platform/state_beside.h"

namespace canopy {

namespace {
const StateBeside<LevelProgress> levelProgress;
}  // namespace

LevelProgress& LevelProgress::of(const GameManager1& gm) {
    return levelProgress.of(gm);
}

}  // namespace canopy
