/*
 * Asks for a store review, either directly or by a stored count of offer panel openings.
 */
#include "services/ReviewPrompt.h"

#include "core/StoredKeys.h"
#include "platform/kv_store.h"
#include "services/AndroidReviewManager.h"

namespace canopy::services {

void showReviewDialogue() {
    if (AndroidReviewManager* manager = AndroidReviewManager::Instance()) manager->ReviewRequest();
}

void countOfferPanelOpening(const std::function<void()>& showReviewDialogue) {
    KeyValueStore& store = kvStore();
    const int counted = store.getInt(keys::reviewRequest);
    // Six openings take the count from 0 to 6; the seventh finds 6 and writes 0, even when the
    // callback is empty.
    if (counted == 6) {
        if (showReviewDialogue) showReviewDialogue();
        store.setInt(keys::reviewRequest, 0);
    } else {
        store.setInt(keys::reviewRequest, counted + 1);
    }
}

}  // namespace canopy::services
