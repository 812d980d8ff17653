/*
 * Ties the type names that scene files use to the service component classes, through one registry
 * call per class. The strings are a contract with the scene files, so renaming a class must leave
 * its string alone.
 */
#include "services/ServicesComponents.h"

#include "platform/scene_file.h"
#include "services/AnalyticsManager.h"
#include "services/AndroidReviewManager.h"
#include "services/Locating.h"
#include "services/NotificationEnabler.h"
#include "services/NotificationReceiveCheck.h"
#include "services/NotificationSchedule.h"
#include "services/RemoteConfigManager.h"
#include "services/ReviewManagerHandle.h"
#include "services/iOSReviewRequest.h"

namespace canopy {
void registerServicesComponents(ComponentRegistry& registry) {
    registry.add<RemoteConfigManager>("RemoteConfigManager");
    registry.add<AnalyticsManager>("AnalyticsManager");
    registry.add<Locating>("Locating");
    registry.add<AndroidReviewManager>("AndroidReviewManager");
    registry.add<iOSReviewRequest>("iOSReviewRequest");
    registry.add<ReviewManagerHandle>("ReviewManagerHandle");
    registry.add<NotificationSchedule>("NotificationSchedule");
    registry.add<NotificationEnabler>("NotificationEnabler");
    // This name differs from the class name; changing it means changing the scenes that use it as
    // well.
    registry.add<NotificationReceiveCheck>("NotificationReciveChecking");
}
}  // namespace canopy
