#pragma once
// The level's progress toward its quotas for one scene: the grams harvested (the grow room adds
// each cut) and the customers served (the shop adds each sale), copies of their stored counts the
// game controller reads at the scene start; the level manager takes a level's quotas off both.
// Kept beside the scene's game controller.
namespace canopy {

class GameController;

struct LevelProgress {
    int totalWeedExtract = 0;
    int totalCustomerServedInThisLevel = 0;

    static LevelProgress& of(const GameController& gm);
};

}  // namespace canopy
