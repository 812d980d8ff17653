#include "core/GameEvents.h"

#include "platform/analytics.h"
#include "platform/format.h"
#include "platform/kv_store.h"

namespace canopy::events {

int hudLevel() { return kvStore().getInt("currentLevel", 0) + 1; }
std::string withLevel(const std::string& pattern) { return fmt::formatTemplate(pattern, hudLevel()); }
std::string withNumber(const std::string& pattern, int number) { return fmt::formatTemplate(pattern, number); }

// Until the analytics manager is in the scene, events go straight to the service.
void log(const std::string& name) { analytics().logEvent(name); }
void log(const std::string& name, const std::string& parameter) { analytics().logEvent(name, "value", parameter); }

}  // namespace canopy::events
