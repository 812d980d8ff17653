#pragma once
// The reminder series: on each start of the game every pending notification is cancelled and
// eleven reminders are scheduled at the configured day offsets, badged 1 to 11.
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/engine_local.h"
#include "platform/handle.h"
#include "platform/reflect.h"

namespace canopy {

class NotificationSchedule;
class NotificationReceiveCheck;

class NotificationEnabler : public Component {
  public:
    static constexpr int kReminderCount = 11;
    // The data text of the game's own reminders; it sets none of the opened-from flags.
    static constexpr const char* kReminderData = "general";

    static NotificationEnabler* Instance() { return instance_->get(); }

    // Looked up on this scene object when the component is created.
    Ref<NotificationSchedule> notificationSchedule;
    Ref<NotificationReceiveCheck> _NotificationReceiveCheck;
    // Configuration (scene): days after start-up of each reminder, and the text all share.
    std::vector<int> daySequence;
    std::string reminderText;

    void NotificationSent();

    static void describe(Fields<NotificationEnabler>& f);

  protected:
    void awake() override;
    void onEnable() override;
    void onDestroy() override;

  private:
    static inline EngineLocal<Ref<NotificationEnabler>> instance_;
};

}  // namespace canopy
