#pragma once
// The store-review prompt as the rest of the game asks for it.
#include <functional>

namespace canopy::services {

// What GameController::showReviewDialogue does: asks the live AndroidReviewManager for a review.
// Nothing happens when there is none.
void showReviewDialogue();

// Run each time the offer panel opens for a customer, after it is shown: every seventh opening,
// counted in the stored "reviewRequest" across launches, calls `showReviewDialogue` (the game
// controller's) and starts the count again.
void countOfferPanelOpening(const std::function<void()>& showReviewDialogue);

}  // namespace canopy::services
