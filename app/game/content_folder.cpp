/*
 * Returns the first candidate that applies. Only the folder beside the program is tested on disk;
 * a given path or a non-empty variable is returned as it stands.
 */
#include "game/content_folder.h"

#include <cstdlib>
#include <system_error>

namespace canopy {
namespace {

std::filesystem::path programFolder() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : exe.parent_path();
}

}  // namespace

std::filesystem::path findContentFolder(const std::string& given) {
    if (!given.empty()) return given;
    if (const char* env = std::getenv("CANOPY_CONTENT_DIR"); env && *env) return env;
    if (const std::filesystem::path bin = programFolder(); !bin.empty()) {
        std::error_code ec;
        // With the program in /opt/bin this becomes /opt/share/canopy/content; the ".." is
        // resolved as text.
        const std::filesystem::path installed = (bin / kInstalledContent).lexically_normal();
        if (std::filesystem::is_directory(installed / "scenes", ec)) return installed;
    }
    return CANOPY_CONTENT_DIR;
}

}  // namespace canopy
