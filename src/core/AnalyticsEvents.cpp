/*
 * Reads the stored level afresh on each call; 0 gives 1.
 */
#include "core/AnalyticsEvents.h"

#include "core/StoredKeys.h"
#include "core/Tutorial.h"
#include "platform/kv_store.h"

namespace canopy::events {

int hudLevelNumber() {
    return storedLevel() + 1;
}

}  // namespace canopy::events
