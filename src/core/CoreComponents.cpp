#include "core/GameComponents.h"
#include "platform/scene_file.h"

namespace canopy {
void registerCoreComponents(ComponentRegistry&) {}
}  // namespace canopy
