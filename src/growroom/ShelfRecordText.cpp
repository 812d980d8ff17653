/*
 * Streams one shelf through a JsonWriter in a single pass, with a flat object per pot record, and
 * returns the finished string.
 */
#include "growroom/ShelfRecordText.h"

#include "platform/json_writer.h"

namespace canopy {

std::string shelfFileText(const ShelfData& shelf) {
    JsonWriter w;
    w.beginObject().key("Items").beginArray().beginObject();
    // A shelf without pots still gets its ShelfPotData key, with an empty array.
    w.key("ShelfID").value(shelf.ShelfID).key("ShelfPotData").beginArray();
    // Fields in the order the record declares them.
    for (const PotData& d : shelf.ShelfPotData) {
        // The key strings belong to the file format and differ in places from the members, such as
        // timeTOPlantSead for timeToPlantSeed, so renaming a member must leave its key alone.
        w.beginObject()
            .key("PotType")
            .value(d.PotType)
            .key("PositionNumber")
            .value(d.PositionNumber)
            .key("TotalActionOnPot")
            .value(d.TotalActionOnPot)
            .key("SeedType")
            .value(d.SeedType)
            .key("SeedBlendValue")
            .real(d.SeedBlendValue)
            .key("waterBottleAddedInPot")
            .value(d.waterBottleAddedInPot)
            .key("sliderValue")
            .real(d.sliderValue)
            .key("isNutrientAdded")
            .value(d.isNutrientAdded)
            .key("nutrientid")
            .value(d.nutrientid)
            .key("GameExitTime")
            .value(d.GameExitTime)
            .key("timeTOPlantSead")
            .real(d.timeToPlantSeed)
            .key("timebeforeBooster")
            .real(d.timebeforeBooster)
            .key("plantHarvestFromPot")
            .value(d.plantHarvestFromPot)
            .key("TotalPlantCost")
            .real(d.TotalPlantCost)
            .endObject();
    }
    // Closes from the inside out: pot array, shelf object, Items array, root object.
    w.endArray().endObject().endArray().endObject();
    return w.take();
}

}  // namespace canopy
