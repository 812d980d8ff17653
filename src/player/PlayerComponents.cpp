#include "player/PlayerComponents.h"

#include "platform/scene_file.h"
#include "player/RaycastModul.h"
#include "player/doorScript.h"
#include "player/pickupBtn.h"

namespace canopy {
void registerPlayerComponents(ComponentRegistry& registry) {
    registry.add<RaycastModul>("RaycastModul");
    registry.add<pickupBtn>("pickupBtn");
    registry.add<doorScript>("doorScript");
}
}  // namespace canopy
