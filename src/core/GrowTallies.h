#pragma once
// The grow room's tallies for one scene: the sowings counted round by three, and the harvest
// statistics per strain (what the cut plants cost, on average). The game controller reads both
// from the store at the scene start, the grow room adds to them with each sowing and cut. Kept
// beside the scene's game controller.
#include <vector>

#include "core/PlantExtractInfo.h"

namespace canopy {

class GameController;

struct GrowTallies {
    int TotalSeedPlaced = 0;
    std::vector<PlantExtractInfo> TotalPlantCut;

    static GrowTallies& of(const GameController& gm);
};

}  // namespace canopy
