/*
 * Registers the player's component types with the registry under name strings, and some strings
 * differ from the class names.
 */
#include "player/PlayerComponents.h"

#include "platform/scene_file.h"
#include "player/Door.h"
#include "player/LookRay.h"
#include "player/PickUpButtonPress.h"

namespace canopy {
// The strings are lookup names, so renaming a class must leave its string alone.
void registerPlayerComponents(ComponentRegistry& registry) {
    registry.add<LookRay>("RaycastModul");
    registry.add<PickUpButtonPress>("pickupBtn");
    registry.add<Door>("doorScript");
}
}  // namespace canopy
