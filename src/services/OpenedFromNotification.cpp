/*
 * Passes a data text to the desktop notification service as the one the game was opened with;
 * under another service it warns and returns false.
 */
#include "services/OpenedFromNotification.h"

#include "platform/log.h"
#include "platform/notifications.h"

namespace canopy::services {

bool openedFromNotification(const std::string& data) {
    auto* desktop = dynamic_cast<DesktopNotifications*>(&notifications());
    if (!desktop) {
        log::warning(
            "opened-from-notification ignored: the notification service is not the desktop one");
        return false;
    }
    desktop->setOpenedFromNotification(data);
    return true;
}

}  // namespace canopy::services
