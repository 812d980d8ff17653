#include "core/GameComponents.h"
#include "platform/scene_file.h"

namespace canopy {
void registerUiGameComponents(ComponentRegistry&) {}
}  // namespace canopy
