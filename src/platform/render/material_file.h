#pragma once
// The content's material table (content/materials.json): per shared material its colour and glow
// ("#RRGGBB", "#RRGGBBAA" or [r, g, b(, a)]), pattern, pattern scale, roughness and glow pulse.
// A missing file changes nothing; an unreadable one, or a bad value, is one warning line and the
// rest is still read.
#include <filesystem>

namespace canopy::render {

void loadMaterialFile(const std::filesystem::path& file);

}  // namespace canopy::render
