#pragma once
// Short forms for sending analytics events from game code.
#include <string>
#include <string_view>

#include "core/AnalyticsEvents.h"
#include "services/RemoteConfigManager.h"

namespace canopy::events {

// "…Level_{0}…" with the level the HUD shows.
inline std::string withLevel(std::string_view pattern) {
    return levelEvent(pattern);
}
inline void log(std::string_view name) {
    RemoteConfigManager::LogFBEvent(name);
}

}  // namespace canopy::events
