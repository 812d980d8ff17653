/*
 * Ties component names to C++ types; GameController is registered as "GameManager1", not under its
 * class name.
 */
#include "core/CoreComponents.h"

#include "core/GameController.h"
#include "core/ReferenceManager.h"
#include "platform/scene_file.h"

namespace canopy {
void registerCoreComponents(ComponentRegistry& registry) {
    registry.add<GameController>("GameManager1");
    registry.add<ReferenceManager>("ReferenceManager");
}
}  // namespace canopy
