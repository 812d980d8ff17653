#pragma once
// Where the game's content is, for both front ends: the folder given on the command line, else
// $CANOPY_CONTENT_DIR, else the installed content beside the program (<prefix>/share/canopy/
// content for <prefix>/bin/<program>), else the source tree's content folder the build knows.
#include <filesystem>
#include <string>

namespace canopy {

// Relative to the installed program.
inline constexpr const char* kInstalledContent = "../share/canopy/content";

std::filesystem::path findContentFolder(const std::string& given = {});

}  // namespace canopy
