#pragma once
// What the player picked in the grow room: the shelf tapped last (the pot picker places on it),
// kept beside the scene's game controller, and the pot the item panel acts on (sowing, watering,
// nutrients), kept beside the scene's HUD. Both start afresh with each scene.
#include "platform/game_object.h"
#include "platform/handle.h"
#include "platform/task.h"

namespace canopy {
class GameController;
class UIManager;
}  // namespace canopy

namespace canopy::grow {

struct ShelfSelection {
    Ref<GameObject> CurrentShelf;
    // The market page a missing pot opened (0: pots).
    int ActivePanel = -1;

    static ShelfSelection& of(const GameController& gm);
    // The tapped shelf of the current scene; null without one or without a game controller.
    static GameObject* current();
};

struct PotSelection {
    Ref<GameObject> seedinPot;
    // The tapped pot's idle and growth tasks, as they were at the tap.
    TaskHandle defaultTask, growthTask;

    static PotSelection& of(const UIManager& hud);
};

}  // namespace canopy::grow
