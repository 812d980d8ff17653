// The grow room's answers to what the folders below ask of it (core/GameHooks.h), and what the
// levels and the tutorial read of the room (growroom/RoomQueries.h).
#include <utility>

#include "core/GameHooks.h"
#include "growroom/GrowRoomStore.h"
#include "growroom/GrowroomComponents.h"
#include "growroom/PotTypes.h"
#include "growroom/RoomQueries.h"
#include "growroom/ShelfEvent.h"
#include "growroom/ShelfPot.h"
#include "growroom/TutorialPathTrigger.h"
#include "platform/engine.h"

namespace canopy {

namespace {
// With no current engine the list is empty, so both plant questions below answer false.
std::vector<ShelfPot*> pots() {
    Engine* e = Engine::currentOrNull();
    return e ? e->findObjectsOfType<ShelfPot>() : std::vector<ShelfPot*>{};
}
TutorialPathTrigger* areaOf(GameObject* g) {
    return g ? g->getComponent<TutorialPathTrigger>() : nullptr;
}
}  // namespace

void grow::installHooks(Engine& engine) {
    GrowRoomHooks hooks;
    // The store is looked up when the hook runs, not captured here, so a save asked for while no
    // store exists does nothing.
    hooks.save = [] {
        if (GrowRoomStore* store = GrowRoomStore::Instance()) store->GenerateDataInFiles();
    };
    hooks.potPickerPresent = [] { return PotTypes::Instance() != nullptr; };
    installGrowRoomHooks(engine, std::move(hooks));
}

// Counts only a sown plant still growing: an empty pot or a ripe plant with water at 0 does not
// make this true.
bool anyPlantOutOfWater() {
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

// An empty answer means the area has no trigger at all, which callers can tell apart from false,
// the player not having checked in.
std::optional<bool> playerCheckedIn(GameObject* area) {
    if (TutorialPathTrigger* mesh = areaOf(area)) return mesh->playerCheckedin;
    return std::nullopt;
}

void clearPlayerCheckedIn(GameObject* area) {
    if (TutorialPathTrigger* mesh = areaOf(area)) mesh->playerCheckedin = false;
}

// The shelf is taken to be the parent of its first place; if that first reference is empty the
// answer is null, even when later places exist.
GameObject* shelfObject(const ShelfPositions& shelf) {
    ShelfPlace* first = shelf.shelfPositions.empty() ? nullptr : shelf.shelfPositions.front().get();
    return first ? first->gameObject().parent() : nullptr;
}

}  // namespace canopy
