/*
 * Passes one registry through the UI and then the world registration.
 */
#include "platform/platform_components.h"

namespace canopy {
void registerPlatformComponents(ComponentRegistry& registry) {
    registerUiComponents(registry);
    registerWorldComponents(registry);
}
}  // namespace canopy
