#include "platform/review.h"

#include <utility>

#include "platform/log.h"
#include "platform/main_thread.h"
#include "platform/services.h"

namespace canopy {

void requestAndLaunchReview() {
    // The service may be replaced before the flow comes back; the launch uses the one in place
    // then.
    review().requestReviewFlow([](int errorCode, const ReviewInfo& info) {
        if (errorCode != 0) return;
        review().launchReviewFlow(info, [](int) {});
    });
}

void RateDialog::show(std::function<void()> onClosed) {
    wanted_ = true;
    ++timesShown_;
    // Calling this while the dialog is open adds another callback; one answer then runs them all,
    // in order.
    if (onClosed) onClosed_.push_back(std::move(onClosed));
}

void RateDialog::choose(Choice choice) {
    if (!wanted_) return;
    wanted_ = false;
    lastChoice_ = choice;
    log::info(choice == Choice::Rate ? "rate dialog: Rate" : "rate dialog: Later");
    // The list is moved out before anything runs, so a callback may call show() again without
    // disturbing this loop.
    auto callbacks = std::move(onClosed_);
    onClosed_.clear();
    for (auto& fn : callbacks) fn();
}

// Waiting callbacks are dropped without being run.
void RateDialog::reset() {
    wanted_ = false;
    timesShown_ = 0;
    lastChoice_.reset();
    onClosed_.clear();
}

RateDialog& rateDialog() {
    auto& dialog = Services::current().rateDialog;
    if (!dialog) dialog = std::make_unique<RateDialog>();
    return *dialog;
}

DesktopReview::DesktopReview(DesktopReviewSettings settings, RateDialog& dialog)
    : settings_(settings), dialog_(dialog), alive_(std::make_shared<bool>(true)) {}

DesktopReview::~DesktopReview() {
    *alive_ = false;
}

void DesktopReview::requestReviewFlow(RequestCallback onMainThread) {
    if (onRequest_) onRequest_();
    ReviewInfo info{nextId_++};
    int error = settings_.requestError;
    // The task can outlive the service, so it holds a shared flag that the destructor clears, and
    // touches no members. The error is copied now, so later changes to the settings do not affect
    // it.
    mainThread().post([alive = alive_, error, info, callback = std::move(onMainThread)] {
        if (*alive && callback) callback(error, info);
    });
}

void DesktopReview::launchReviewFlow(const ReviewInfo& info, LaunchCallback onMainThread) {
    (void)info;
    if (onLaunch_) onLaunch_();
    int error = settings_.launchError;
    if (error != 0) {
        mainThread().post([alive = alive_, error, callback = std::move(onMainThread)] {
            if (*alive && callback) callback(error);
        });
        return;
    }
    // Reports 0 for Rate and Later alike, and posts the result rather than calling back from
    // inside choose().
    dialog_.show([alive = alive_, callback = std::move(onMainThread)] {
        if (!callback) return;
        mainThread().post([alive, callback] {
            if (*alive) callback(0);
        });
    });
}

namespace {
std::unique_ptr<ReviewService>& reviewSlot() {
    return Services::current().review;
}
}  // namespace

ReviewService& review() {
    auto& slot = reviewSlot();
    if (!slot) slot = std::make_unique<DesktopReview>();
    return *slot;
}

// Passing null brings the desktop service back at the next review() call.
void setReview(std::unique_ptr<ReviewService> service) {
    reviewSlot() = std::move(service);
}

}  // namespace canopy
