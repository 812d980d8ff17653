#pragma once
// STAND-IN for the web platform layer's data folder (platform/web/persistent_folder.h and
// platform/persist.h on the webcore branch), with the same names, until that branch lands.
#include <functional>

namespace canopy {
// Copies what changed in the data folder to IndexedDB (asynchronously).
void runRequestedPersist();
}  // namespace canopy

namespace canopy::web {
inline constexpr const char* kDataFolder = "/data";
inline constexpr const char* kContentFolder = "/content";
// Mounts the data folder on IndexedDB, loads what an earlier visit stored, then calls `ready`.
void mountDataFolder(std::function<void(bool restored)> ready);
}  // namespace canopy::web
