/*
 * Chooses the cache path from the environment without creating it; a variable set to an empty
 * string counts as unset.
 */
#include "platform/cache_folder.h"

#include <cstdlib>

namespace canopy {

std::filesystem::path cacheRoot() {
    if (const char* dir = std::getenv("CANOPY_CACHE_DIR"); dir && *dir) return dir;
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "canopy";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".cache" / "canopy";
    // Fallback when none of the three has a value.
    return std::filesystem::temp_directory_path() / "canopy-cache";
}

}  // namespace canopy
