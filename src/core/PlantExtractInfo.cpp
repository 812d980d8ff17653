#include "core/PlantExtractInfo.h"

#include <cmath>

#include "core/FileHandler.h"
#include "core/GameController.h"
#include "platform/log.h"

namespace canopy {

void PlantExtractInfo::UpdateAvrg(int plant_id) const {
    GameController* gm = GameController::Instance();
    if (!gm || plant_id < 0 || plant_id >= static_cast<int>(gm->BMItems1.size())) return;
    auto& strain = gm->BMItems1[static_cast<std::size_t>(plant_id)];
    strain.ActualCost = avrgCost != 0 ? avrgCost : strain.DefaultCost;
}

void PlantExtractInfo::UpdateAvrg(float cost, int plant_id,
                                  const std::vector<PlantExtractInfo>& list) {
    if (!std::isfinite(cost)) {
        // A yield of 0 would make the cost per gram infinite; such a harvest is not averaged in.
        log::warning(
            log::line("harvest cost of strain ", plant_id, " is not a number; not recorded"));
        return;
    }
    const float n = NumberOfPlantsCut;
    avrgCost = (avrgCost * n + cost) / (n + 1);
    NumberOfPlantsCut = n + 1;
    if (GameController* gm = GameController::Instance())
        if (plant_id >= 0 && plant_id < static_cast<int>(gm->BMItems1.size()))
            gm->BMItems1[static_cast<std::size_t>(plant_id)].ActualCost = avrgCost;
    // Replaced in one step (never deleted first), so a crash keeps the old or the new statistics.
    FileHandler::SaveToJSON(list, GameController::PlantExtractFile);
}

}  // namespace canopy
