// The levels' side of the seams core/Seams.h and ui/Seams.h declare.
#include "core/Seams.h"

#include "progression/LevelManager.h"
#include "ui/Seams.h"

namespace canopy {

void setLastLevelPosition(Vec3 position) {
    if (LevelManager* lm = LevelManager::Instance()) lm->lastlevelPosition = position;
}

void startLevels() {
    if (LevelManager* levels = LevelManager::Instance()) {
        // The totals must be set first: UpdateLevelBar adds them to both the count and the quota
        // it writes.
        levels->SetinitialValues();
        levels->UpdateLevelBar();
    }
}

bool levelQuotas(int level, int& grams, int& customers) {
    const LevelManager* lm = LevelManager::Instance();
    // On false neither output is written, so callers must test the result before using them.
    if (!lm) return false;
    grams = LevelManager::quotaAt(lm->SeadToCompleteEachLevel, level);
    customers = LevelManager::quotaAt(lm->CustomerCompleteEachLevel, level);
    return true;
}

}  // namespace canopy
