/*
 * Derives the event level number: a stored 4 gives 5, and the addition saturates.
 */
#include "core/AnalyticsEvents.h"

#include "core/StoredKeys.h"
#include "core/Tutorial.h"
#include "platform/kv_store.h"
#include "platform/math.h"

namespace canopy::events {

int hudLevelNumber() {
    return addSaturating(storedLevel(), 1);
}

}  // namespace canopy::events
