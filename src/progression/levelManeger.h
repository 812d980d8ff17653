#pragma once
// Levels and reputation: the stored level, its quotas and the RP display.
#include <string>
#include <vector>

#include "platform/kv_store.h"
#include "platform/math.h"
#include "platform/reflect.h"
#include "platform/singleton.h"

namespace canopy {

class levelManeger : public Singleton<levelManeger> {
public:
    static inline const std::string getcurrentlevel = "currentLevel";
    Vec3 lastlevelPosition{0, 0, 0};
    // The stored level, read when the scene wakes.
    int currentLevel = 0;
    // Level bar and customer quota; the progression fills them in.
    void SetinitialValues() {}
    void UpdateLevelBar() {}
    void LevelUpCustomer() {}
    // Harvest quota check after a harvest; the progression fills it in.
    void LevelUpPlant() {}
    // Strains the seed panel offers per level, and the count at the stored level.
    std::vector<int> unlockseadsOnThisLevel;
    int NUmberofSeadsUnlock = 1;
protected:
    void awake() override {
        currentLevel = kvStore().getInt(getcurrentlevel, 0);
        if (!unlockseadsOnThisLevel.empty()) {
            const int last = static_cast<int>(unlockseadsOnThisLevel.size()) - 1;
            const int i = currentLevel < 0 ? 0 : (currentLevel < last ? currentLevel : last);
            NUmberofSeadsUnlock = unlockseadsOnThisLevel[static_cast<size_t>(i)];
        }
    }

public:
    static void describe(Fields<levelManeger>& f) { f.field("lastlevelPosition", &levelManeger::lastlevelPosition)
                                                         .field("unlockseadsOnThisLevel", &levelManeger::unlockseadsOnThisLevel); }
};

}  // namespace canopy
