/*
 * Forwards shop events to the event log, filling in the level where asked, and passes the
 * tutorial's first confirmed sale to the progression code if a UIManager exists.
 */
#include "shop/ShopState.h"

#include "platform/log.h"
#include "progression/UIManagerProgression.h"
#include "services/GameEvents.h"
#include "ui/UIManager.h"

namespace canopy::shop {

void logEvent(const std::string& name) {
    events::log(name);
}

void logLevelEvent(const std::string& pattern) {
    events::log(events::withLevel(pattern));
}

void tutorialSaleConfirmed() {
    log::info("tutorial: first sale confirmed");
    if (UIManager* ui = UIManager::Instance()) progression::TutorialCompleted(*ui);
}

}  // namespace canopy::shop
