#pragma once
// Reads how the game was opened: from one of its notifications, and with which data text.
#include "platform/component.h"
#include "platform/reflect.h"

namespace canopy {

class NotificationReceiveCheck : public Component {
  public:
    void CheckForTrigger();

    static void describe(Fields<NotificationReceiveCheck>& f);
};

}  // namespace canopy
