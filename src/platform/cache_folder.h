#pragma once
// The application's cache folder: files the game can fetch again, kept apart from the saved game.
// $CANOPY_CACHE_DIR, else $XDG_CACHE_HOME/canopy, else ~/.cache/canopy.
#include <filesystem>

namespace canopy {

std::filesystem::path cacheRoot();

}  // namespace canopy
