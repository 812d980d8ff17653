#pragma once
// The one channel the game posts its notifications on, registered before every post.
#include <string_view>

#include "platform/notifications.h"

namespace canopy::notificationChannel {

inline constexpr std::string_view kId = "channel_id";
inline constexpr std::string_view kName = "Default Channel";
inline constexpr std::string_view kDescription = "Generic notifications";

// High importance, no do-not-disturb bypass, badge, lights and vibration on (no custom
// pattern), fully visible on the lock screen.
inline NotificationChannel defaultChannel() {
    NotificationChannel c;
    c.id = kId;
    c.name = kName;
    c.description = kDescription;
    c.importance = NotificationImportance::High;
    c.canBypassDnd = false;
    c.canShowBadge = true;
    c.enableLights = true;
    c.enableVibration = true;
    c.lockScreenVisibility = LockScreenVisibility::Public;
    return c;
}

}  // namespace canopy::notificationChannel
