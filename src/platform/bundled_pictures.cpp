/*
 * Serves the PNG pictures of one folder by name. The constructor scans the folder once, and has()
 * and load() answer from that set, so a file added later is not found.
 */
#include "platform/bundled_pictures.h"

#include "platform/files.h"
#include "platform/log.h"

namespace canopy {

BundledPictures::BundledPictures(std::filesystem::path folder) : folder_(std::move(folder)) {
    // A folder that cannot be opened gives an empty set instead of an exception.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder_, ec)) {
        if (!entry.is_regular_file(ec) || entry.path().extension() != ".png") continue;
        // The extension match is case-sensitive, and "a.b.png" has the stem "a.b", which its dot
        // rules out.
        const std::string name = entry.path().stem().string();
        if (isValidName(name)) names_.insert(name);
    }
}

// With no dots or slashes allowed, a name cannot point outside the folder.
bool BundledPictures::isValidName(std::string_view name) {
    if (name.empty()) return false;
    for (char c : name) {
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                        (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

bool BundledPictures::has(std::string_view name) const {
    return isValidName(name) && names_.find(name) != names_.end();
}

// Returns null for an unknown name, an unreadable file or a failed decode; only the last is logged
// here.
std::shared_ptr<Texture> BundledPictures::load(std::string_view name,
                                               const ImageLimits& limits) const {
    if (!has(name)) return nullptr;
    const auto file = folder_ / (std::string(name) + ".png");
    auto bytes = files::read(file);
    if (!bytes) return nullptr;
    DecodedImage image = decodeImage(*bytes, limits);
    if (!image.texture)
        log::warning(log::line("bundled picture ", file.string(), ": ", image.error));
    return image.texture;
}

}  // namespace canopy
