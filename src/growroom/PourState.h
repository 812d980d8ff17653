#pragma once
// The grow room's pour under way: set while seeds or water go into a pot (the look-ray leaves
// pots alone then), the bottle part on its way and the pose it comes back to, the rise of the
// level, whether the water only fills the bar (extra water) and the tutorial's waterings. Kept
// beside the scene's HUD, whose fields are only what the scene file sets.
#include <functional>

#include "platform/game_object.h"
#include "platform/handle.h"
#include "platform/math.h"

namespace canopy {
class UIManager;
}  // namespace canopy

namespace canopy::grow {

struct PourState {
    bool IsPouring = false;
    bool extrawater = false;
    float increaseAmount = 0;
    int waterinTut = 0;
    Ref<GameObject> _bottle;
    // The bottle part's local pose before the pour.
    Vec3 localPos{0, 0, 0}, scaleVec{1, 1, 1}, rotation{0, 0, 0};
    // What runs when the player is handed back after the pour.
    std::function<void()> ActionAfterWater;

    // The pour of the scene whose HUD is `hud`.
    static PourState& of(const UIManager& hud);
};

}  // namespace canopy::grow
