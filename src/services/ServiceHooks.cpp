// The services' answers to what the game core asks of them (core/GameHooks.h).
#include <utility>

#include "core/GameHooks.h"
#include "services/RemoteConfigManager.h"
#include "services/ReviewPrompt.h"
#include "services/ServicesComponents.h"

namespace canopy::services {

void installHooks(Engine& engine) {
    ServiceHooks hooks;
    hooks.logEvent = [](std::string_view name) { RemoteConfigManager::LogFBEvent(name); };
    hooks.requestReview = [] { showReviewDialogue(); };
    installServiceHooks(engine, std::move(hooks));
}

}  // namespace canopy::services
