#pragma once
// The colours of the shared materials, as the content folder's "materials.json" gives them:
//   {"room/Wall": {"color": "#D9D2C5"}, "plant/Glow": {"emissionColor": [0.4, 0.9, 0.2]}}
// Colours are "#rrggbb[aa]" or [r, g, b(, a)] in 0..1. A bad file or entry is skipped with one
// log line; materials it does not name stay as they are.
#include <filesystem>

namespace canopy::desktop {

void loadMaterialColors(const std::filesystem::path& file);

}  // namespace canopy::desktop
