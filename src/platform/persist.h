#pragma once
// Making written files last. Natively a file lasts once it is written. In the browser the data
// folder is a folder in memory that the page copies into the browser's own storage; every
// committed write asks for that copy, and the front end runs it once between frames and when the
// page is hidden, so a burst of writes costs one copy.
#include <functional>

namespace canopy {

// Main thread. What a copy does (the browser front end installs it; null: nothing to do).
void setPersistHook(std::function<void()> hook);
// Any thread. A write has committed: a copy is due.
void requestPersist();
// Main thread. Runs the hook once when a write asked for it since its last run.
void runRequestedPersist();

}  // namespace canopy
