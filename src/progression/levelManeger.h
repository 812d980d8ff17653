#pragma once
// Levels and reputation: the stored level, its quotas and the RP display.
#include <string>

#include "platform/kv_store.h"
#include "platform/math.h"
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
protected:
    void awake() override { currentLevel = kvStore().getInt(getcurrentlevel, 0); }

public:
    static void describe(Fields<levelManeger>& f) { f.field("lastlevelPosition", &levelManeger::lastlevelPosition); }
};

}  // namespace canopy
