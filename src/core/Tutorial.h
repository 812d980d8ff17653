#pragma once
// The first-run tutorial's state, read from the store: every subsystem asks here.
#include <algorithm>

#include "core/StoredKeys.h"
#include "platform/kv_store.h"

namespace canopy {

// The stored level, zero-based (the level manager's own count may run ahead while it saves). A
// negative level, which no play stores, reads as the first: it would index before every table.
inline int storedLevel() {
    return std::max(0, kvStore().getInt(keys::currentLevel, 0));
}
// "tuotorialComplete" is 1.
inline bool tutorialComplete() {
    return kvStore().getInt(keys::tuotorialComplete, 0) == 1;
}
// The tutorial is running: stored level 0 and not complete.
inline bool inTutorial() {
    return storedLevel() == 0 && !tutorialComplete();
}

}  // namespace canopy
