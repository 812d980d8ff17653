/*
 * Runs a readiness check of the analytics service and, once it succeeds, hands over to the
 * Locating component on the same scene object. start() publishes the instance and begins the
 * check; its answer sets the flag that ReportEvent tests.
 */
#include "services/AnalyticsManager.h"

#include <string>

#include "platform/analytics.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/reflect.h"
#include "services/Locating.h"

namespace canopy {

void AnalyticsManager::describe(Fields<AnalyticsManager>& f) {
    f.op("InitAnalytics", &AnalyticsManager::InitAnalytics);
}

void AnalyticsManager::awake() {
    engine().dontDestroyOnLoad(gameObject());
}

void AnalyticsManager::start() {
    instance_ = this;
    InitAnalytics();
}

void AnalyticsManager::onDestroy() {
    // Another instance may have taken the slot in its own start(), so only the current holder
    // clears it.
    if (instance_->get() == this) instance_->reset();
}

void AnalyticsManager::InitAnalytics() {
    // The answer comes on the main thread; the component may be gone by then.
    Ref<AnalyticsManager> self(this);
    analytics().checkReady([self](bool ok, const std::string& status) {
        AnalyticsManager* manager = self.get();
        if (!manager) return;
        if (!ok) {
            log::error(log::line("analytics: initialisation failed: ", status));
            return;
        }
        // A failed check returns before this, so the flag stays false and the next ReportEvent
        // starts another check.
        manager->isAnalyticsInitialized = true;
        manager->ReportTrieData();
    });
}

void AnalyticsManager::ReportEvent(std::string_view eventString) {
    if (isAnalyticsInitialized) {
        analytics().logEvent(eventString);
        return;
    }
    InitAnalytics();
}

void AnalyticsManager::ReportTrieData() {
    if (Locating* locating = gameObject().getComponent<Locating>()) locating->GetCountryData();
}

}  // namespace canopy
