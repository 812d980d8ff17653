#include "platform/platform_components.h"
#include "platform/scene_file.h"

namespace canopy {
void registerUiComponents(ComponentRegistry&) {}
}  // namespace canopy
