// The rewarded-ad protocol on the simulated network: request, show, grant or skip, the
// not-available panel and its retry.
#include "ads/AdsHost.h"
#include "ads_fixture.h"
#include "core/RewardRequest.h"
#include "core/StoredKeys.h"

using namespace canopy;
using namespace canopy::adstest;
using ads::AdFormat;

namespace {

class Rewarded : public AdsTest {};

TEST_F(Rewarded, AWatchedAdGrantsExactlyOnceWhicheverNotificationComesFirst) {
    for (bool earnedFirst : {true, false}) {
        SCOPED_TRACE(earnedFirst ? "earned, then closed" : "closed, then earned");
        newGame();
        granted = 0;
        network->settings().earnedBeforeClosed = earnedFirst;
        build();
        ASSERT_TRUE(wrapper->RewardAdsLoadedStatus());
        const int rewardedLoads = loads(AdFormat::Rewarded);
        const int fallbackLoads = loads(AdFormat::RewardedInterstitial);
        ASSERT_TRUE(askReward());
        // While it plays, game time and sound stop.
        run(0.5f);
        EXPECT_EQ(timeScale(), 0);
        EXPECT_EQ(AudioListener::volume, 0);
        EXPECT_EQ(granted, 0);
        run(1.0f);
        EXPECT_EQ(granted, 1);
        EXPECT_EQ(timeScale(), 1);
        EXPECT_EQ(AudioListener::volume, 1);
        // The grant does not come again, and the close asked for the next rewarded ad and a
        // rewarded interstitial to fall back on.
        run(3.0f);
        EXPECT_EQ(granted, 1);
        EXPECT_EQ(loads(AdFormat::Rewarded), rewardedLoads + 1);
        EXPECT_EQ(loads(AdFormat::RewardedInterstitial), fallbackLoads + 1);
        EXPECT_TRUE(wrapper->RewardAdsLoadedStatus());
    }
}

TEST_F(Rewarded, ClosingEarlyRunsOnlyTheSkipActionAndThatOnTheNextFrame) {
    build();
    network->setNextShowEnding(ads::ShowEnding::ClosedEarly);
    ASSERT_TRUE(askReward(/*withSkip=*/true));
    run(kFrame);
    EXPECT_EQ(skipped, 1);
    run(3.0f);
    EXPECT_EQ(granted, 0);
    EXPECT_EQ(skipped, 1);
    EXPECT_FALSE(wrapper->rewardEarned);
    EXPECT_EQ(timeScale(), 1);
    EXPECT_EQ(AudioListener::volume, 1);
}

TEST_F(Rewarded, NoFillOpensThePanelAndRetryAfterAFillGrants) {
    network->settings().fill = ads::FillMode::Never;
    build();
    ASSERT_FALSE(askReward());
    EXPECT_EQ(granted, 0);
    EXPECT_TRUE(shown(ui->Rv_NotAvailablePanel));
    EXPECT_TRUE(shown(ui->AdsLoadingtext));
    EXPECT_FALSE(shown(ui->AdnotAvailabletext));
    EXPECT_FALSE(shown(ui->Rv_Retry));
    EXPECT_TRUE(shown(ui->circleRotation));
    run(4.9f);
    EXPECT_TRUE(shown(ui->AdsLoadingtext));
    run(0.2f);
    EXPECT_FALSE(shown(ui->AdsLoadingtext));
    EXPECT_TRUE(shown(ui->AdnotAvailabletext));
    EXPECT_TRUE(shown(ui->Rv_Retry));
    EXPECT_FALSE(shown(ui->circleRotation));

    // Retry with still no ad: another countdown and another request.
    const int before = loads(AdFormat::Rewarded);
    ui->RetryButtonClicked();
    EXPECT_TRUE(logged("RetryFunctionCalledelseStatement"));
    EXPECT_TRUE(shown(ui->AdsLoadingtext));
    run(1.0f);
    EXPECT_EQ(loads(AdFormat::Rewarded), before + 1);

    network->settings().fill = ads::FillMode::Always;
    ui->RetryButtonClicked();  // asks again; the ad arrives half a second later
    run(1.0f);
    ASSERT_TRUE(wrapper->RewardAdsLoadedStatus());
    ui->RetryButtonClicked();
    EXPECT_TRUE(logged("RewardedAdLoaded :True"));
    EXPECT_TRUE(logged("RetryFunctionCalledIfStatement"));
    run(2.0f);
    EXPECT_EQ(granted, 1);
}

TEST_F(Rewarded, AFailedShowRestoresTimeAndSoundAtOnceAndOpensThePanel) {
    build();
    network->setNextShowEnding(ads::ShowEnding::FailedToShow);
    ASSERT_TRUE(askReward());
    EXPECT_EQ(timeScale(), 0);
    run(2 * kFrame);
    EXPECT_EQ(timeScale(), 1);
    EXPECT_EQ(AudioListener::volume, 1);
    EXPECT_TRUE(shown(ui->Rv_NotAvailablePanel));
    run(3.0f);
    EXPECT_EQ(granted, 0);
    // The panel's retry runs the same flow, which now plays and pays.
    ASSERT_TRUE(wrapper->RewardAdsLoadedStatus());
    ui->RetryButtonClicked();
    run(2.0f);
    EXPECT_EQ(granted, 1);
}

TEST_F(Rewarded, AnAdClosingOverAPausedGameLeavesItPaused) {
    build();
    engine->clock().setTimeScale(0);  // the pause panel or the tutorial's end
    AudioListener::volume = 0.5f;
    ASSERT_TRUE(askReward());
    run(2.0f);
    EXPECT_EQ(granted, 1);
    EXPECT_EQ(timeScale(), 0);
    EXPECT_EQ(AudioListener::volume, 0.5f);
}

// Advertising reaches the game above it only through the answers the host installs: without
// them it opens no panel and binds no retry, and a flow still pays the grant it brought.
TEST_F(Rewarded, WithoutTheGamesAnswersAFlowPaysWhatItBroughtAndNothingElseHappens) {
    installAnswers = false;
    network->settings().fill = ads::FillMode::Never;
    build();
    kvStore().setInt(keys::currentLevel, 2);
    EXPECT_FALSE(askReward());
    requestRewardedAd({RewardGrant::Cash, 0, 0, [] {}});
    manager->CalculateAndDeliverCashReward();
    run(1.0f);
    EXPECT_FALSE(shown(ui->Rv_NotAvailablePanel));
    EXPECT_EQ(ui->OnRetryRewardEvent.listenerCount(), 0u);
    EXPECT_EQ(adshost::currentLevel(), 2);

    newGame();
    build();
    ASSERT_TRUE(askReward());
    run(1.5f);
    EXPECT_EQ(granted, 1);
}

TEST_F(Rewarded, ClosingThePanelEarlyStillAsksOnceMoreWhenTheCountdownRunsOut) {
    network->settings().fill = ads::FillMode::Never;
    build();
    askReward();
    run(1.0f);
    const int before = loads(AdFormat::Rewarded);
    ui->CloseRV_NotAvailablePanel();
    EXPECT_FALSE(shown(ui->Rv_NotAvailablePanel));
    EXPECT_EQ(ui->OnRetryRewardEvent.listenerCount(), 0u);
    run(3.0f);
    EXPECT_EQ(loads(AdFormat::Rewarded), before);
    run(2.5f);
    EXPECT_EQ(loads(AdFormat::Rewarded), before + 1);
    EXPECT_FALSE(ui->adTimerIsRunning);
}

}  // namespace
