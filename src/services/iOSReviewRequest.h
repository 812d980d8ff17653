#pragma once
// The review request of the other phone platform. The game uses only the Android-style review
// service, so this does nothing.
#include "platform/component.h"
#include "platform/reflect.h"

namespace canopy {

class iOSReviewRequest : public Component {
  public:
    void Request() {}

    static void describe(Fields<iOSReviewRequest>& f) {
        f.op("Request", &iOSReviewRequest::Request);
    }
};

}  // namespace canopy
