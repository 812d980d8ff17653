#include "core/GameComponents.h"
#include "platform/scene_file.h"

namespace canopy {
void registerShopComponents(ComponentRegistry&) {}
}  // namespace canopy
