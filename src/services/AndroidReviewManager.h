#pragma once
// Asks the platform's in-app review service for its rating dialog. Errors end the request
// silently; the dialog's outcome is not read.
#include "platform/reflect.h"
#include "platform/review.h"
#include "platform/singleton.h"
#include "platform/task.h"

namespace canopy {

class AndroidReviewManager : public Singleton<AndroidReviewManager> {
  public:
    // The review service's client, taken afresh for each request.
    ReviewService* _reviewManager = nullptr;

    void ReviewRequest();
    Task RequestReviews();

    static void describe(Fields<AndroidReviewManager>& f);

  protected:
    void awake() override;
};

}  // namespace canopy
