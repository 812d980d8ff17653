/*
 * Defines the nested records that hold saved shelves: readData holds shelves, and each shelf holds
 * its pots. The describe functions pair each member with the key it has in the file, so the keys
 * are part of the save format. Changing one cuts the member off from files already written.
 */
#pragma once
// The records of the "PotNumber" shelf files: one shelf with its pots, in the file store's format.
#include <string>
#include <vector>

#include "platform/reflect.h"

namespace canopy {

struct PotData {
    // A record without this key, read through JsonHelper, keeps -1, which stays distinct from a
    // stored 0.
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
    float timeToPlantSeed = 0;
    float timebeforeBooster = 0;
    int plantHarvestFromPot = 0;
    float TotalPlantCost = 0;

    static void describe(Fields<PotData>& f) {
        // The keys match the member names except "timeTOPlantSead", which holds timeToPlantSeed
        // and must keep that spelling to read existing files.
        f.field("PotType", &PotData::PotType)
            .field("PositionNumber", &PotData::PositionNumber)
            .field("TotalActionOnPot", &PotData::TotalActionOnPot)
            .field("SeedType", &PotData::SeedType)
            .field("SeedBlendValue", &PotData::SeedBlendValue)
            .field("waterBottleAddedInPot", &PotData::waterBottleAddedInPot)
            .field("sliderValue", &PotData::sliderValue)
            .field("isNutrientAdded", &PotData::isNutrientAdded)
            .field("nutrientid", &PotData::nutrientid)
            .field("GameExitTime", &PotData::GameExitTime)
            .field("timeTOPlantSead", &PotData::timeToPlantSeed)
            .field("timebeforeBooster", &PotData::timebeforeBooster)
            .field("plantHarvestFromPot", &PotData::plantHarvestFromPot)
            .field("TotalPlantCost", &PotData::TotalPlantCost);
    }
};

struct ShelfData {
    int ShelfID = 0;
    std::vector<PotData> ShelfPotData;

    static void describe(Fields<ShelfData>& f) {
        f.field("ShelfID", &ShelfData::ShelfID).field("ShelfPotData", &ShelfData::ShelfPotData);
    }
};

// Everything read back at start: one list per shelf file.
struct readData {
    std::vector<ShelfData> shelfData;
};

}  // namespace canopy
