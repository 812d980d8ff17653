#pragma once
// The records of the "PotNumber" shelf files: one shelf with its pots, in the file store's format.
#include <string>
#include <vector>

#include "platform/json.h"

namespace canopy {

struct PotData {
    int PotType = -1;
    int PositionNumber = -1;
    int TotalActionOnPot = 0;
    int SeedType = -1;
    float SeedBlendValue = 0;
    int waterBottleAddedInPot = 0;
    float sliderValue = 0;
    bool isNutrientAdded = false;
    int nutrientid = -1;
    std::string GameExitTime;
    float timeTOPlantSead = 0;
    float timebeforeBooster = 0;
    int plantHarvestFromPot = 0;
    float TotalPlantCost = 0;
};
CANOPY_JSON_RECORD(PotData, PotType, PositionNumber, TotalActionOnPot, SeedType, SeedBlendValue,
                   waterBottleAddedInPot, sliderValue, isNutrientAdded, nutrientid, GameExitTime,
                   timeTOPlantSead, timebeforeBooster, plantHarvestFromPot, TotalPlantCost)

struct ShelfData {
    int ShelfID = 0;
    std::vector<PotData> ShelfPotData;
};
CANOPY_JSON_RECORD(ShelfData, ShelfID, ShelfPotData)

// Everything read back at start: one list per shelf file.
struct readData {
    std::vector<ShelfData> shelfData;
};

}  // namespace canopy
