#pragma once
// The store-review request of the menu and HUD buttons.
#include "services/AndroidReviewManager.h"

namespace canopy::ui {

inline void askForReview() {
    if (AndroidReviewManager* review = AndroidReviewManager::Instance()) review->ReviewRequest();
}

}  // namespace canopy::ui
