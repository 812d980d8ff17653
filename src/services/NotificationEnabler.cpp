/*
 * Rebuilds the reminder series when the surviving instance is enabled. awake() settles which
 * instance lives and finds the two components beside it. NotificationSent() then lets the receive
 * check read how the game was opened, cancels what is pending and books one reminder per
 * configured day offset.
 */
#include "services/NotificationEnabler.h"

#include <algorithm>

#include "platform/device.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/notifications.h"
#include "platform/reflect.h"
#include "services/NotificationReceiveCheck.h"
#include "services/NotificationSchedule.h"

namespace canopy {

void NotificationEnabler::describe(Fields<NotificationEnabler>& f) {
    f.field("daySequence", &NotificationEnabler::daySequence)
        .field("reminderText", &NotificationEnabler::reminderText)
        .op("NotificationSent", &NotificationEnabler::NotificationSent);
}

void NotificationEnabler::awake() {
    // A second copy destroys its whole scene object and returns before touching the slot, so the
    // first instance and its links stay as they are.
    if (*instance_ && instance_->get() != this) {
        engine().destroy(gameObject());
        return;
    }
    instance_ = this;
    engine().dontDestroyOnLoad(gameObject());
    notificationSchedule = gameObject().getComponent<NotificationSchedule>();
    _NotificationReceiveCheck = gameObject().getComponent<NotificationReceiveCheck>();
}

void NotificationEnabler::onEnable() {
    // Keeps a copy turned away in awake() from rebuilding the series.
    if (instance_->get() == this) NotificationSent();
}

void NotificationEnabler::onDestroy() {
    if (instance_->get() == this) instance_->reset();
}

void NotificationEnabler::NotificationSent() {
    // Every change below in one write of the service's file.
    NotificationService::Batch batch(notifications());
    if (_NotificationReceiveCheck) _NotificationReceiveCheck->CheckForTrigger();
    notifications().cancelAll();
    log::info("Notification Sent Line 95");
    // The old series is already cancelled here, so returning leaves no reminder booked.
    if (!notificationSchedule) {
        log::error("notifications: no NotificationSchedule beside the NotificationEnabler");
        return;
    }
    if (daySequence.size() < kReminderCount)
        log::error(log::line("notifications: daySequence holds ", daySequence.size(), " of ",
                             kReminderCount, " day offsets; only those are scheduled"));
    // With 14 offsets the first 11 are used, with 4 only those 4, and with an empty list none.
    const int count = std::min<int>(kReminderCount, static_cast<int>(daySequence.size()));
    for (int i = 0; i < count; ++i)
        notificationSchedule->Schedule_Notification(device().productName, reminderText, i + 1,
                                                    daySequence[static_cast<std::size_t>(i)],
                                                    kReminderData);
}

}  // namespace canopy
