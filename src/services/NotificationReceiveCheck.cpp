/*
 * Turns the data text of the notification that opened the game into stored flags. Flags are only
 * set to 1 here, never cleared, and a start without such data changes none.
 */
#include "services/NotificationReceiveCheck.h"

#include "core/StoredKeys.h"
#include "platform/kv_store.h"
#include "platform/log.h"
#include "platform/notifications.h"
#include "platform/reflect.h"

namespace canopy {

void NotificationReceiveCheck::describe(Fields<NotificationReceiveCheck>& f) {
    f.op("CheckForTrigger", &NotificationReceiveCheck::CheckForTrigger);
}

void NotificationReceiveCheck::CheckForTrigger() {
    NotificationService& service = notifications();
    service.cancelAll();
    const auto data = service.openedFromNotificationData();
    if (!data) return;
    // The text comes from outside the game: it is only ever compared with fixed texts.
    KeyValueStore& store = kvStore();
    // A text matching none of these, such as the reminders' own "general", sets no flag here but
    // still sets OpenedGameThroughNotification below.
    if (*data == "rewarded")
        store.setInt(keys::rewardednotification, 1);
    else if (*data == "rewarded1")
        store.setInt(keys::rewardednotification1, 1);
    else if (*data == "general1")
        store.setInt(keys::generalnotification1, 1);
    log::info("Push notification: " + *data);
    store.setInt(keys::OpenedGameThroughNotification, 1);
}

}  // namespace canopy
