/*
 * Runs the review flow as a task in two steps: it requests a ReviewInfo, waits until the call-back
 * fills a shared slot, then launches the dialog with that info.
 */
#include "services/AndroidReviewManager.h"

#include <memory>
#include <optional>

#include "platform/engine.h"
#include "platform/reflect.h"

namespace canopy {

void AndroidReviewManager::describe(Fields<AndroidReviewManager>& f) {
    f.op("ReviewRequest", &AndroidReviewManager::ReviewRequest);
}

void AndroidReviewManager::awake() {
    engine().dontDestroyOnLoad(gameObject());
}

void AndroidReviewManager::ReviewRequest() {
    startTask(RequestReviews());
}

Task AndroidReviewManager::RequestReviews() {
    _reviewManager = &review();
    struct Answer {
        int errorCode = 0;
        ReviewInfo info;
    };
    // Shared with the call-back, which may come after this task has ended.
    auto answer = std::make_shared<std::optional<Answer>>();
    _reviewManager->requestReviewFlow([answer](int errorCode, const ReviewInfo& info) {
        *answer = Answer{errorCode, info};
    });
    // An empty slot means no answer yet, which keeps waiting distinct from an answer whose error
    // code is 0, the one value that lets the launch go ahead.
    WaitUntil answered{[answer] { return answer->has_value(); }};
    co_await answered;
    if ((*answer)->errorCode != 0) co_return;
    review().launchReviewFlow((*answer)->info, [](int) {});
}

}  // namespace canopy
