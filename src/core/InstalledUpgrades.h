#pragma once
// The grow-room upgrades installed in this scene (the CO2 unit, the air conditioner, then a fan
// and a light per shelf): the market's upgrade manager sets them from the store, the pots read
// them. Kept beside the scene's game controller, so it starts afresh with each scene.
#include <array>

namespace canopy {

class GameController;

struct InstalledUpgrades {
    std::array<bool, 10> UpgradesCheck{};

    static InstalledUpgrades& of(const GameController& gm);
};

}  // namespace canopy
