// The review prompt as the game asks for it: the offer-panel counter and the review task.
#include "core/StoredKeys.h"
#include "platform/review.h"
#include "services/AndroidReviewManager.h"
#include "services/ReviewManagerHandle.h"
#include "services/ReviewPrompt.h"
#include "services_fixture.h"

using namespace canopy;

namespace {

class ReviewPromptTest : public test::ServicesTest {
  protected:
    // The base goes first: it opens the store and creates the engine used below.
    void SetUp() override {
        ServicesTest::SetUp();
        setReview(std::make_unique<DesktopReview>());
        GameObject& o = engine->createObject("Review");
        o.addComponent<AndroidReviewManager>();
        o.addComponent<ReviewManagerHandle>();
    }
    void openOfferPanel() {
        // The counter calls the review action when it is due; the frames after it, two of 0.05 s,
        // let the asynchronous answers arrive.
        services::countOfferPanelOpening(services::showReviewDialogue);
        test::runFrames(*engine, 0.1f);
    }
};

}  // namespace

TEST_F(ReviewPromptTest, EverySeventhOfferPanelAsksForAReviewAcrossLaunches) {
    for (int i = 0; i < 3; ++i) openOfferPanel();
    // A new launch reads the count from the store file.
    setKvStore(nullptr);
    // Same file, so 3 openings before and 3 after make 6, one short of the prompt.
    setKvStore(KeyValueStore::open(folder / "prefs.db"));
    for (int i = 0; i < 3; ++i) openOfferPanel();
    EXPECT_EQ(rateDialog().timesShown(), 0);
    openOfferPanel();
    EXPECT_EQ(rateDialog().timesShown(), 1);
    // The seventh opening sets the count back to 0, so the next prompt comes at the fourteenth.
    EXPECT_EQ(kvStore().getInt(keys::reviewRequest), 0);
    rateDialog().choose(RateDialog::Choice::Later);

    for (int i = 0; i < 6; ++i) openOfferPanel();
    EXPECT_EQ(rateDialog().timesShown(), 1);
    openOfferPanel();
    EXPECT_EQ(rateDialog().timesShown(), 2);
}

TEST_F(ReviewPromptTest, ServiceErrorsEndTheRequestWithoutADialog) {
    struct Case {
        int requestError, launchError, shown;
    };
    // Success shows one dialog; a failed request or a failed launch shows none.
    for (const Case c : {Case{0, 0, 1}, Case{-1, 0, 0}, Case{0, 3, 0}}) {
        SCOPED_TRACE(c.requestError * 10 + c.launchError);
        // timesShown adds up between cases unless it is reset.
        rateDialog().reset();
        setReview(
            std::make_unique<DesktopReview>(DesktopReviewSettings{c.requestError, c.launchError}));
        ReviewManagerHandle::Instance()->ReviewRequest();  // the handle passes it on
        test::runFrames(*engine, 0.3f);
        EXPECT_EQ(rateDialog().timesShown(), c.shown);
        // Counts warnings and anything above: service errors are left out of the log at those
        // levels.
        EXPECT_EQ(logs.count(log::Level::Warning), 0);
    }
}
