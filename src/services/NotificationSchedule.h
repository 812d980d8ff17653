#pragma once
// Posts one local notification on the game's channel.
#include <cstdint>
#include <string>

#include "platform/component.h"
#include "platform/reflect.h"

namespace canopy {

class NotificationSchedule : public Component {
  public:
    // Fires `hoursToFire` days from now (the callers pass day offsets).
    void ScheduleNotification(const std::string& title, const std::string& message, int badge,
                              int hoursToFire, const std::string& data);
    // Registers the channel, then posts. Returns the notification's id, 0 when refused.
    int Schedule_Notification(const std::string& title, const std::string& message, int badge,
                              int hoursToFire, const std::string& data);

    static constexpr std::int64_t kSecondsPerDay = 24 * 60 * 60;

    static void describe(Fields<NotificationSchedule>&) {}
};

}  // namespace canopy
