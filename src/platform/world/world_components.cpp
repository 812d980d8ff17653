#include "platform/platform_components.h"
#include "platform/scene_file.h"

namespace canopy {
void registerWorldComponents(ComponentRegistry&) {}
}  // namespace canopy
