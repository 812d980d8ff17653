#pragma once
// The review manager as other managers reach it: a Singleton handle that passes a review request
// on to the live AndroidReviewManager.
#include "platform/reflect.h"
#include "platform/singleton.h"

namespace canopy {

class ReviewManagerHandle : public Singleton<ReviewManagerHandle> {
  public:
    void ReviewRequest();

    static void describe(Fields<ReviewManagerHandle>& f);
};

}  // namespace canopy
