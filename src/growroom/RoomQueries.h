#pragma once
// What levels, the tutorial and its hints read of the grow room. Each answers as if there were
// nothing when the scene lacks what it asks about.
#include <optional>

#include "core/ShelfPositions.h"

namespace canopy {

class GameObject;

// A sown plant that is not ripe and whose pot has run dry.
bool anyPlantOutOfWater();
// A pot holds a ripe plant.
bool anyPlantRipe();
// The walk area on `area` (its TutorialPathTrigger): whether the player has checked in, or nothing
// for an object that is no walk area; and its check-in cleared.
std::optional<bool> playerCheckedIn(GameObject* area);
void clearPlayerCheckedIn(GameObject* area);
// The shelf object of a shelf: the parent of its first pot place.
GameObject* shelfObject(const ShelfPositions& shelf);

}  // namespace canopy
