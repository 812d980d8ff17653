#pragma once
// Front ends' --opened-from-notification DATA: the game starts as if the player had tapped a
// notification carrying DATA.
#include <string>

namespace canopy::services {

// Call after the notification service is installed and before the first scene is built (the
// check runs when the services' scene object wakes). False when the installed service is not
// the desktop one, which cannot be told.
bool openedFromNotification(const std::string& data);

}  // namespace canopy::services
