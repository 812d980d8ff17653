#include "platform/folder_lock.h"

namespace canopy {

// A browser tab is one game on a folder of its own; there is nothing to share it with.
DataFolderLock DataFolderLock::take(const std::filesystem::path&) {
    return DataFolderLock(Outcome::Held, -1, {});
}

}  // namespace canopy
