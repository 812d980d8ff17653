/*
 * Plays the review flow by hand, without an engine: the tests drain the main-thread queue
 * themselves, so asynchronous answers arrive at a known point. A drain after the request opens the
 * rate dialog; the player's choice closes it, and one more drain completes the launch. An error in
 * the request or in the launch ends the flow with no dialog.
 */
#include "platform/review.h"

#include <gtest/gtest.h>

#include "platform/main_thread.h"
#include "test_support.h"

using namespace canopy;

namespace {

// Each test's services (the review flow, the rate dialog, the main-thread answers) are its own.
class ReviewTest : public ::testing::Test {};

}  // namespace

TEST_F(ReviewTest, FlowOpensTheRateDialogAfterTheRequestCompletes) {
    test::LogCapture logs;
    setReview(std::make_unique<DesktopReview>());
    requestAndLaunchReview();
    EXPECT_FALSE(rateDialog().wanted());  // the request answers asynchronously
    mainThread().drain();
    EXPECT_TRUE(rateDialog().wanted());
    EXPECT_EQ(rateDialog().timesShown(), 1);

    rateDialog().choose(RateDialog::Choice::Rate);
    EXPECT_FALSE(rateDialog().wanted());
    EXPECT_EQ(rateDialog().lastChoice(), RateDialog::Choice::Rate);
    EXPECT_TRUE(logs.contains("rate dialog: Rate"));

    requestAndLaunchReview();
    mainThread().drain();
    rateDialog().choose(RateDialog::Choice::Later);
    EXPECT_TRUE(logs.contains("rate dialog: Later"));
    EXPECT_EQ(rateDialog().timesShown(), 2);
}

TEST_F(ReviewTest, ErrorsEndTheFlowSilently) {
    for (DesktopReviewSettings s : {DesktopReviewSettings{-1, 0}, DesktopReviewSettings{0, -2}}) {
        test::LogCapture logs;
        setReview(std::make_unique<DesktopReview>(s));
        requestAndLaunchReview();
        mainThread().drain();
        // The first drain may deliver the request's answer, which starts a launch that answers
        // later; the second delivers that.
        mainThread().drain();
        EXPECT_FALSE(rateDialog().wanted());
        EXPECT_EQ(rateDialog().timesShown(), 0);
        EXPECT_EQ(logs.count(log::Level::Warning), 0);
    }
}

TEST_F(ReviewTest, LaunchCompletesWhenThePlayerAnswers) {
    DesktopReview service;
    // A start value different from the 0 that reports success, so an early completion would show.
    int completed = -1;
    service.launchReviewFlow(ReviewInfo{1}, [&](int error) { completed = error; });
    mainThread().drain();
    EXPECT_EQ(completed, -1);
    rateDialog().choose(RateDialog::Choice::Later);
    mainThread().drain();
    EXPECT_EQ(completed, 0);
}
