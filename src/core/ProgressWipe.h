#pragma once
// The first-run wipe of the key-value store (an unfinished tutorial starts again from nothing)
// without the player's settings: the sound switches and every "Settings." key stay, so choices
// made before the first Play are not lost by it.
#include <string_view>

#include "platform/front_end.h"

namespace canopy {

// Keys of the desktop settings start with this.
using frontend::kSettingsKeyPrefix;

// The key is a setting, not progress.
bool isSettingKey(std::string_view key);
// Deletes every key of the store but the settings.
void wipeProgressKeepingSettings();

}  // namespace canopy
