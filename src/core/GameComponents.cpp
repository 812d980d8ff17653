/*
 * Passes one registry through eight subsystem registration functions in a fixed order, core first,
 * so a single call covers them all.
 */
#include "core/GameComponents.h"

namespace canopy {
void registerGameComponents(ComponentRegistry& registry) {
    registerCoreComponents(registry);
    registerShopComponents(registry);
    registerGrowroomComponents(registry);
    registerMarketComponents(registry);
    registerProgressionComponents(registry);
    registerUiGameComponents(registry);
    registerAdsComponents(registry);
    registerServicesComponents(registry);
}
}  // namespace canopy
