#pragma once
// Pictures shipped with the game in one content folder, found by name. The set of names is
// fixed when the folder is first read: only files "<name>.png" whose name matches
// [A-Za-z0-9_-]+ belong to it, so a name from outside can pick nothing else.
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "platform/image_codec.h"

namespace canopy {

class BundledPictures {
  public:
    explicit BundledPictures(std::filesystem::path folder);

    static bool isValidName(std::string_view name);
    bool has(std::string_view name) const;
    // The decoded picture, or null when the name is not in the set or the file is unreadable.
    std::shared_ptr<Texture> load(std::string_view name, const ImageLimits& limits = {}) const;
    const std::set<std::string, std::less<>>& names() const { return names_; }
    const std::filesystem::path& folder() const { return folder_; }

  private:
    std::filesystem::path folder_;
    std::set<std::string, std::less<>> names_;
};

}  // namespace canopy
