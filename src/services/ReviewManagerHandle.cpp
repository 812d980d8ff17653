/*
 * Passes a review request to the AndroidReviewManager, looked up anew on each call; with none
 * alive the request is dropped.
 */
#include "services/ReviewManagerHandle.h"

#include "platform/reflect.h"
#include "services/AndroidReviewManager.h"

namespace canopy {

void ReviewManagerHandle::describe(Fields<ReviewManagerHandle>& f) {
    f.op("ReviewRequest", &ReviewManagerHandle::ReviewRequest);
}

void ReviewManagerHandle::ReviewRequest() {
    if (AndroidReviewManager* manager = AndroidReviewManager::Instance()) manager->ReviewRequest();
}

}  // namespace canopy
