#include "core/CoreComponents.h"

#include "core/GameManager1.h"
#include "core/ReferenceManager.h"
#include "platform/scene_file.h"

namespace canopy {
void registerCoreComponents(ComponentRegistry& registry) {
    registry.add<GameManager1>("GameManager1");
    registry.add<ReferenceManager>("ReferenceManager");
}
}  // namespace canopy
