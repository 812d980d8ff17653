// The grow room's side of the seams core/Seams.h, progression/Seams.h and market/Seams.h
// declare: the look-ray, the room's files, the pots, walk areas, doors and shelves.
#include "core/Seams.h"

#include "growroom/IntrectionScript.h"
#include "growroom/PotTypes.h"
#include "growroom/RaycastModul.h"
#include "growroom/ShelfEvent.h"
#include "growroom/TestNewJson.h"
#include "growroom/doorScript.h"
#include "growroom/onPotMesh.h"
#include "market/Seams.h"
#include "platform/engine.h"
#include "progression/Seams.h"

namespace canopy {

namespace {
// Gathers the pots afresh on each call. Without an engine the list is empty, so the checks below
// answer false.
std::vector<IntrectionScript*> pots() {
    Engine* e = Engine::currentOrNull();
    return e ? e->findObjectsOfType<IntrectionScript>() : std::vector<IntrectionScript*>{};
}
onPotMesh* areaOf(GameObject* g) {
    return g ? g->getComponent<onPotMesh>() : nullptr;
}
}  // namespace

GameObject* lookRayBody() {
    RaycastModul* ray = RaycastModul::Instance();
    return ray ? &ray->gameObject() : nullptr;
}

void setLookRayOn(bool on) {
    if (RaycastModul* ray = RaycastModul::Instance()) ray->castRay = on;
}

void saveGrowRoom() {
    if (TestNewJson* store = TestNewJson::Instance()) store->GenrateDataInFiles();
}

// A pot counts when it is planted but not yet ripe or full grown, holds a seed (IdOfSead 0 or
// more) and has water at 0 or below. The first match ends the search.
bool anyPlantOutOfWater() {
    for (IntrectionScript* pot : pots())
        if (pot->ActionCount >= IntrectionScript::Planted &&
            pot->ActionCount < IntrectionScript::Ripe && !pot->isPlantFullGrow() &&
            pot->IdOfSead >= 0 && pot->waterLevel() <= 0)
            return true;
    return false;
}

bool anyPlantRipe() {
    for (IntrectionScript* pot : pots())
        if (pot->isPlantFullGrow()) return true;
    return false;
}

// An empty result means the object is no walk area at all, which callers must tell apart from
// false, an area the player has not checked in to.
std::optional<bool> playerCheckedIn(GameObject* area) {
    if (onPotMesh* mesh = areaOf(area)) return mesh->playerCheckedin;
    return std::nullopt;
}

void clearPlayerCheckedIn(GameObject* area) {
    if (onPotMesh* mesh = areaOf(area)) mesh->playerCheckedin = false;
}

void toggleDoor(GameObject* door) {
    if (GameObject* d = door)
        if (doorScript* script = d->getComponent<doorScript>()) script->ToggleDoorState();
}

// The shelf itself is taken to be the parent of its first pot place, so the places must sit
// directly under it. An empty list or an unset first entry gives null.
GameObject* shelfObject(const ShelfPositions& shelf) {
    ShelfEvent* first = shelf.shelfPositions.empty() ? nullptr : shelf.shelfPositions.front().get();
    return first ? first->gameObject().parent() : nullptr;
}

bool potPickerPresent() {
    return PotTypes::Instance() != nullptr;
}

}  // namespace canopy
