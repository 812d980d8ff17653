#pragma once
// The pot and the nutrient a rewarded ad offers this time. The market draws both when it opens
// and the grow room's pickers draw or set their own; the market's cards and the pickers both read
// them, so they live here, between the two. Per engine, as before, not per scene.
#include "platform/engine_local.h"

namespace canopy {

struct RewardedPicks {
    static inline EngineLocal<int> NutrientRV{0};
    static inline EngineLocal<int> PotRV{0};
};

}  // namespace canopy
