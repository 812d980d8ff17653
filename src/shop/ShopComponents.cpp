/*
 * Ties each shop component class to the name scene files use for it.
 */
#include "shop/ShopComponents.h"

#include "platform/scene_file.h"
#include "shop/Customer.h"
#include "shop/CustomerInteraction.h"
#include "shop/DoorTriggerHandle.h"
#include "shop/HandOverButton.h"
#include "shop/OnEnableDisableEvent.h"

namespace canopy {
void registerShopComponents(ComponentRegistry& registry) {
    registry.add<Customer>("Customer");
    // This key is spelled differently from the class; scenes look it up by the string, so keep it
    // unchanged.
    registry.add<CustomerInteraction>("customerIntrection");
    registry.add<OnEnableDisableEvent>("OnEnableDisableEvent");
    registry.add<HandOverButton>("HandOverButton");
    registry.add<DoorTriggerHandle>("DoorTriggerHandle");
}
}  // namespace canopy
