#pragma once
// Saves what the window shows (the back buffer, before it is swapped) as a PNG file.
#include <filesystem>

namespace canopy::desktop {

// False (with one log line) when the file cannot be written.
bool saveScreenshot(const std::filesystem::path& file, int width, int height);

}  // namespace canopy::desktop
