/*
 * Turns the stored level into the HUD's number: stored 0 gives 1.
 */
#include "services/AnalyticsEvents.h"

#include "core/StoredKeys.h"
#include "platform/kv_store.h"

namespace canopy::events {

int hudLevelNumber() {
    return kvStore().getInt(keys::currentLevel) + 1;
}

}  // namespace canopy::events
