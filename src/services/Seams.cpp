// The services' side of the seams core/Seams.h declares.
#include "core/Seams.h"

#include "services/RemoteConfigManager.h"
#include "services/ReviewPrompt.h"

namespace canopy {

void logAnalyticsEvent(std::string_view name) {
    RemoteConfigManager::LogFBEvent(name);
}

void requestReview() {
    services::showReviewDialogue();
}

}  // namespace canopy
