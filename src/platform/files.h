#pragma once
// Whole-file access and the game's data folder. Writes replace a file atomically (temporary file,
// flush, rename), so a crash leaves either the old or the new content, never a torn file.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace canopy::files {

// The whole content, or nothing when the file does not exist or cannot be read.
std::optional<std::string> read(const std::filesystem::path& path);
// Whether a write is made to last through a power cut before it is renamed into place. Without
// it a kill still leaves the old or the new content; a power cut may leave an empty file, so it
// serves only for a file whose text is kept elsewhere as well (the store's committed files).
enum class Sync { Yes, No };
// Replaces the file atomically; creates missing parent folders. False (and one log line) on
// failure, in which case the old file is untouched and `error` (when given) holds the errno.
bool writeAtomic(const std::filesystem::path& path, std::string_view content, int* error = nullptr,
                 Sync sync = Sync::Yes);
bool exists(const std::filesystem::path& path);
// Any thread. Makes the file's written content last (fdatasync). True when done, and when there
// is no such file.
bool syncData(const std::filesystem::path& path);
// True when the file is gone afterwards (also when it never existed).
bool remove(const std::filesystem::path& path);

}  // namespace canopy::files

namespace canopy {

// The application's private data folder. The default is $CANOPY_DATA_DIR, else
// $XDG_DATA_HOME/canopy, else ~/.local/share/canopy; front ends override it with --data-dir.
class DataFolder {
  public:
    explicit DataFolder(std::filesystem::path root);
    static std::filesystem::path defaultRoot();

    const std::filesystem::path& root() const { return root_; }
    // root + "/" + name, as the game's file store composes it.
    std::string pathOf(std::string_view name) const;

  private:
    std::filesystem::path root_;
};

}  // namespace canopy
