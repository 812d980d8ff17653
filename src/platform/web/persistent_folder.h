#pragma once
// The browser build's folders. The data folder is a folder in memory whose files the page keeps
// in its IndexedDB (entries as emscripten's IDBFS keeps them); the content folder is packaged with
// the page and loaded before the program starts. Only in the browser build.
#include <functional>

namespace canopy::web {

// Where the game's data folder lives (GameHostOptions::dataDir).
inline constexpr const char* kDataFolder = "/data";
// Where the packaged content folder is placed (GameHostOptions::contentDir).
inline constexpr const char* kContentFolder = "/content";

// Mounts the data folder and fills it with what the browser's storage holds of earlier visits,
// then installs the persist hook (platform/persist.h) that copies it back and runs `ready` once:
// start the game there, not before. Each copy puts what changed since the last in one IndexedDB
// transaction, sent before the hook returns, so a page that goes right after finds the whole
// folder as it was before that copy or after it. `ready(false)`: the browser's storage could not be
// read (no IndexedDB, or it refused); the game still runs from an empty folder in memory, and every
// copy that fails shows as a save problem (a copy the browser aborts, over its quota, too).
void mountDataFolder(std::function<void(bool restored)> ready);

// Copies still to start or under way (for the page's "leave this page?" guard and tests).
bool persistInProgress();

// After the game's start, which clears the save status: a data folder the browser's storage
// cannot hold (no IndexedDB, or it would not open) shows as a save problem from the first screen.
void reportStorageProblem();

}  // namespace canopy::web
