#pragma once
// What levels, the tutorial and the hints ask of the shop floor and the grow room, each defined
// in that folder's Seams.cpp. Each one answers as if there were nothing when the scene lacks what
// it asks about.
#include <optional>

#include "core/ShelfPositions.h"

namespace canopy {

class GameObject;

// --- Shop floor (shop/Seams.cpp) ----------------------------------------------------------------
// The first customer under `customersParent` that is being served or waiting decides: true for
// one waiting for its order.
bool customerWaitingIn(GameObject* customersParent);

// --- Grow room (growroom/Seams.cpp) -------------------------------------------------------------
// A sown plant that is not ripe and whose pot has run dry.
bool anyPlantOutOfWater();
// A pot holds a ripe plant.
bool anyPlantRipe();
// The walk area on `area` (its TutorialPathTrigger): whether the player has checked in, or nothing
// for an object that is no walk area; and its check-in cleared.
std::optional<bool> playerCheckedIn(GameObject* area);
void clearPlayerCheckedIn(GameObject* area);
// The door on `door` opens or closes.
void toggleDoor(GameObject* door);
// The shelf object of a shelf: the parent of its first pot place.
GameObject* shelfObject(const ShelfPositions& shelf);

}  // namespace canopy
