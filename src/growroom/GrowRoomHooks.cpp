// The grow room's answers to what the folders below ask of it (core/GameHooks.h), and what the
// levels and the tutorial read of the room (growroom/RoomQueries.h).
#include <utility>

#include "core/GameHooks.h"
#include "growroom/GrowroomComponents.h"
#include "growroom/IntrectionScript.h"
#include "growroom/PotTypes.h"
#include "growroom/RoomQueries.h"
#include "growroom/ShelfEvent.h"
#include "growroom/TestNewJson.h"
#include "growroom/onPotMesh.h"
#include "platform/engine.h"

namespace canopy {

namespace {
std::vector<IntrectionScript*> pots() {
    Engine* e = Engine::currentOrNull();
    return e ? e->findObjectsOfType<IntrectionScript>() : std::vector<IntrectionScript*>{};
}
onPotMesh* areaOf(GameObject* g) {
    return g ? g->getComponent<onPotMesh>() : nullptr;
}
}  // namespace

void grow::installHooks(Engine& engine) {
    GrowRoomHooks hooks;
    hooks.save = [] {
        if (TestNewJson* store = TestNewJson::Instance()) store->GenrateDataInFiles();
    };
    hooks.potPickerPresent = [] { return PotTypes::Instance() != nullptr; };
    installGrowRoomHooks(engine, std::move(hooks));
}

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

std::optional<bool> playerCheckedIn(GameObject* area) {
    if (onPotMesh* mesh = areaOf(area)) return mesh->playerCheckedin;
    return std::nullopt;
}

void clearPlayerCheckedIn(GameObject* area) {
    if (onPotMesh* mesh = areaOf(area)) mesh->playerCheckedin = false;
}

GameObject* shelfObject(const ShelfPositions& shelf) {
    ShelfPlace* first = shelf.shelfPositions.empty() ? nullptr : shelf.shelfPositions.front().get();
    return first ? first->gameObject().parent() : nullptr;
}

}  // namespace canopy
