#include "core/GameComponents.h"
#include "platform/scene_file.h"

namespace canopy {
void registerPromoComponents(ComponentRegistry& registry);

void registerAdsComponents(ComponentRegistry& registry) {
    registerPromoComponents(registry);
}
}  // namespace canopy
