/*
 * Builds one notification with an absolute fire time in whole seconds and posts it through the
 * platform's service. ScheduleNotification is the same call with the returned id dropped.
 */
#include "services/NotificationSchedule.h"

#include <cmath>

#include "platform/engine.h"
#include "services/NotificationChannels.h"

namespace canopy {

void NotificationSchedule::ScheduleNotification(const std::string& title,
                                                const std::string& message, int badge,
                                                int hoursToFire, const std::string& data) {
    Schedule_Notification(title, message, badge, hoursToFire, data);
}

int NotificationSchedule::Schedule_Notification(const std::string& title,
                                                const std::string& message, int badge,
                                                int hoursToFire, const std::string& data) {
    NotificationService& service = notifications();
    // Comes before the post because Android 8 and later do not show a notification whose channel
    // is unknown.
    service.registerChannel(notificationChannel::defaultChannel());
    Notification n;
    n.title = title;
    n.text = message;
    n.badgeNumber = badge;
    n.data = data;
    // The engine's wall clock is the game's only clock, so headless runs repeat.
    const auto now = static_cast<std::int64_t>(std::floor(engine().clock().wallClock()));
    // An offset of 3 adds 3 * 86,400 = 259,200 seconds. The product is formed in 64 bits, since 32
    // bits would overflow from 24,856 days on.
    n.fireTimeUtc = now + static_cast<std::int64_t>(hoursToFire) * kSecondsPerDay;
    return service.schedule(std::string(notificationChannel::kId), n);
}

}  // namespace canopy
