#include "core/GameComponents.h"
#include "platform/scene_file.h"

namespace canopy {
void registerAdsComponents(ComponentRegistry&) {}
}  // namespace canopy
