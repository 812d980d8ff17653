#include "core/GameComponents.h"
#include "market/StoreManager.h"
#include "platform/scene_file.h"

namespace canopy {
void registerMarketComponents(ComponentRegistry& registry) {
    registry.add<StoreManager>("StoreManager");
}
}  // namespace canopy
