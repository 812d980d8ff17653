// The grow room's side of the seams core/Seams.h, progression/Seams.h and market/Seams.h
// declare: the look-ray, the room's files, the pots, walk areas, doors and shelves.
#include "core/Seams.h"

#include "growroom/Door.h"
#include "growroom/GrowRoomStore.h"
#include "growroom/LookRay.h"
#include "growroom/PotTypes.h"
#include "growroom/ShelfEvent.h"
#include "growroom/ShelfPot.h"
#include "growroom/TutorialPathTrigger.h"
#include "market/Seams.h"
#include "platform/engine.h"
#include "progression/Seams.h"

namespace canopy {

namespace {
// Searches the scene afresh on each call. Without an engine the list is empty, so the plant
// queries below answer false.
std::vector<ShelfPot*> pots() {
    Engine* e = Engine::currentOrNull();
    return e ? e->findObjectsOfType<ShelfPot>() : std::vector<ShelfPot*>{};
}
TutorialPathTrigger* areaOf(GameObject* g) {
    return g ? g->getComponent<TutorialPathTrigger>() : nullptr;
}
}  // namespace

GameObject* lookRayBody() {
    LookRay* ray = LookRay::Instance();
    return ray ? &ray->gameObject() : nullptr;
}

// Without a look-ray this does nothing, and the setting is not remembered for one created later.
void setLookRayOn(bool on) {
    if (LookRay* ray = LookRay::Instance()) ray->castRay = on;
}

void saveGrowRoom() {
    if (GrowRoomStore* store = GrowRoomStore::Instance()) store->GenerateDataInFiles();
}

bool anyPlantOutOfWater() {
    // A pot counts from Planted up to, but not including, Ripe. Seed id 0 is a real seed, hence >=
    // 0; a level of exactly 0 is already dry.
    for (ShelfPot* pot : pots())
        if (pot->ActionCount >= ShelfPot::Planted && pot->ActionCount < ShelfPot::Ripe &&
            !pot->isPlantFullGrow() && pot->IdOfSeed >= 0 && pot->waterLevel() <= 0)
            return true;
    return false;
}

bool anyPlantRipe() {
    for (ShelfPot* pot : pots())
        if (pot->isPlantFullGrow()) return true;
    return false;
}

// An empty answer means the object is null or has no trigger, which differs from false: a walk
// area where the player has not checked in.
std::optional<bool> playerCheckedIn(GameObject* area) {
    if (TutorialPathTrigger* mesh = areaOf(area)) return mesh->playerCheckedin;
    return std::nullopt;
}

void clearPlayerCheckedIn(GameObject* area) {
    if (TutorialPathTrigger* mesh = areaOf(area)) mesh->playerCheckedin = false;
}

void toggleDoor(GameObject* door) {
    if (GameObject* d = door)
        if (Door* script = d->getComponent<Door>()) script->ToggleDoorState();
}

// Looks at the first place only. If that reference is empty the answer is null, even when later
// places are set.
GameObject* shelfObject(const ShelfPositions& shelf) {
    ShelfEvent* first = shelf.shelfPositions.empty() ? nullptr : shelf.shelfPositions.front().get();
    return first ? first->gameObject().parent() : nullptr;
}

// Tells whether a PotTypes instance exists, not whether its panel is open.
bool potPickerPresent() {
    return PotTypes::Instance() != nullptr;
}

}  // namespace canopy
