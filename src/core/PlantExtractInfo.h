#pragma once
// Harvest statistics of one strain, kept in the file "PlantExtractInfo" in strain-id order.
#include <vector>

#include "platform/reflect.h"

namespace canopy {

struct PlantExtractInfo {
    float NumberOfPlantsCut = 0;
    float avrgCost = 0;

    // Sets the strain's ActualCost from the recorded average, or its DefaultCost before any
    // harvest.
    void UpdateAvrg(int plant_id) const;
    // Records one harvest at `cost` per gram and saves the whole list.
    void UpdateAvrg(float cost, int plant_id, const std::vector<PlantExtractInfo>& list);

    static void describe(Fields<PlantExtractInfo>& f) {
        f.field("NumberofPlantsCut", &PlantExtractInfo::NumberOfPlantsCut)
            .field("avrgCost", &PlantExtractInfo::avrgCost);
    }
};

}  // namespace canopy
