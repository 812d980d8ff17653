// The levels' side of the seams core/Seams.h and ui/Seams.h declare.
#include "core/Seams.h"

#include "progression/levelManeger.h"
#include "ui/Seams.h"

namespace canopy {

void setLastLevelPosition(Vec3 position) {
    if (levelManeger* lm = levelManeger::Instance()) lm->lastlevelPosition = position;
}

// Sets the initial values before refreshing the level bar; does nothing in a scene without a level
// manager.
void startLevels() {
    if (levelManeger* levels = levelManeger::Instance()) {
        levels->SetinitialValues();
        levels->UpdateLevelBar();
    }
}

// On false, grams and customers are left untouched, so the caller must check the result before
// reading them.
bool levelQuotas(int level, int& grams, int& customers) {
    const levelManeger* lm = levelManeger::Instance();
    if (!lm) return false;
    grams = levelManeger::quotaAt(lm->SeadToCompleteEachLevel, level);
    customers = levelManeger::quotaAt(lm->CustomerCompleteEachLevel, level);
    return true;
}

}  // namespace canopy
