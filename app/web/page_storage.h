#pragma once
// STAND-IN until the web platform layer's own data-folder interface lands: the data folder on
// the browser's IndexedDB (IDBFS), loaded before the game starts and written back on request.
#include <functional>
#include <string>

namespace canopy::web {

// Mounts `folder` on IndexedDB and loads what an earlier visit stored, then calls `ready`.
void mountDataFolder(const std::string& folder, std::function<void()> ready);
// Writes the folder back to IndexedDB (asynchronously; the page may be closing).
void persistDataFolder();

}  // namespace canopy::web
