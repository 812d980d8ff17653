// The wrapper on the simulated network: start-up with and without the network, loading with
// one request per format and back-off, ad units and the test switch, app-open expiry.
#include "ads_fixture.h"

using namespace canopy;
using namespace canopy::adstest;
using ads::AdFormat;

namespace {

// Adds nothing to AdsTest beyond a suite name of its own; network, wrapper and engine, used
// throughout the tests, are not declared here.
class Wrapper : public AdsTest {};

TEST_F(Wrapper, NetworkDownAtStartThenUpInitialisesOnceAndLoadsBothFormats) {
    // The network has to be down before the wrapper is told to initialise, so that start-up itself
    // takes the waiting path.
    device().networkReachable = false;
    build(false);
    wrapper->InitializeMobileAds();
    run(3.0f);
    EXPECT_FALSE(wrapper->isAdManagerInit);
    EXPECT_FALSE(wrapper->isInternetAvailable);
    EXPECT_EQ(network->stats().initializeCalls, 0);
    // Counts cannot be negative, so a sum of 0 means neither format was requested while the
    // network was down.
    EXPECT_EQ(loads(AdFormat::Interstitial) + loads(AdFormat::Rewarded), 0);
    EXPECT_TRUE(logged("Internet Waiting Start"));

    // InitializeMobileAds() is not called again. The wait begun above has to notice the network
    // itself, initialise once and load both formats, all within this second.
    device().networkReachable = true;
    run(1.0f);
    EXPECT_TRUE(wrapper->isAdManagerInit);
    EXPECT_TRUE(wrapper->isInternetAvailable);
    EXPECT_EQ(network->stats().initializeCalls, 1);
    EXPECT_TRUE(wrapper->InterstitialAdLoadedStatus());
    EXPECT_TRUE(wrapper->RewardAdsLoadedStatus());
    EXPECT_EQ(network->stats().configuration.testDeviceIds, std::vector<std::string>{"SIMULATOR"});
    EXPECT_EQ(network->stats().lastKeywords, std::vector<std::string>{"simulation game"});
}

TEST_F(Wrapper, ANetworkDropLeavesTheWaitingTaskToRequestTheMissingInterstitial) {
    // With no fill during build(), the wrapper ends up without an interstitial. Had one been
    // loaded here, the checks at the end would pass without the waiting task doing anything.
    network->settings().fill = ads::FillMode::Never;
    build();
    network->settings().fill = ads::FillMode::Always;
    device().networkReachable = false;
    wrapper->RequestAndLoadInterstitialAd();  // no network: waits instead of asking
    run(2.0f);
    EXPECT_FALSE(wrapper->InterstitialAdLoadedStatus());
    // The test makes no further request after this, so the interstitial that appears comes from
    // the one made while the network was down.
    device().networkReachable = true;
    run(1.0f);
    EXPECT_TRUE(wrapper->InterstitialAdLoadedStatus());
    EXPECT_TRUE(wrapper->RewardAdsLoadedStatus());
}

TEST_F(Wrapper, FailedLoadsBackOffAndNeverOverlap) {
    network->settings().fill = ads::FillMode::Never;
    network->settings().loadSeconds = 7;  // longer than the polling period
    build();
    // A second request while the first is out is not sent.
    wrapper->RequestAndLoadRewardedAd();
    // The count of 1 is the load already under way after build(); the explicit request added none.
    EXPECT_EQ(loads(AdFormat::Rewarded), 1);
    EXPECT_TRUE(wrapper->isLoading(AdFormat::Rewarded));
    // Then the waits between tries double: 5, 10, 20, 40, 60, 60 s (each try takes 7 s and the
    // polling task looks every 5 s).
    std::vector<double> waits;
    // The limit of 24000 frames, 400 s at 60 a second, ends the loop if the wrapper stops
    // retrying. Six tries of 7 s and the five waits between them (5 + 10 + 20 + 40 + 60) take 177
    // s, plus up to 5 s of polling per wait.
    for (int i = 0; i < 400 * 60 && waits.size() < 6; ++i) {
        // The state is read before the tick so that the end of a load shows as a change across one
        // frame. Nothing fills here, so each end is a failure, and the delay read at that moment
        // is the one this failure has set.
        const bool wasLoading = wrapper->isLoading(AdFormat::Rewarded);
        engine->tick(kFrame);
        if (wasLoading && !wrapper->isLoading(AdFormat::Rewarded))
            waits.push_back(wrapper->retryDelay(AdFormat::Rewarded));
    }
    EXPECT_EQ(waits, (std::vector<double>{5, 10, 20, 40, 60, 60}));
    EXPECT_LE(network->stats().loadsInFlight[static_cast<std::size_t>(AdFormat::Rewarded)], 1);
    // A fill resets the back-off.
    network->settings().fill = ads::FillMode::Always;
    network->settings().loadSeconds = 0.5;
    // Long enough for the longest wait of 60 s, a polling period of 5 s and the load of 0.5 s.
    run(70.0f);
    EXPECT_TRUE(wrapper->RewardAdsLoadedStatus());
    EXPECT_EQ(wrapper->retryDelay(AdFormat::Rewarded), 0);
}

TEST_F(Wrapper, TestUnitsReplaceTheLiveOnesOnlyOutsideARelease) {
    struct Case {
        bool isTesing, release, expected, logs;
    };
    // Test units are chosen in one case of four: asked for, and not a release. Asking for them in
    // a release is refused and is the one case that logs a line.
    for (Case c : {Case{false, false, false, false}, Case{true, false, true, false},
                   Case{false, true, false, false}, Case{true, true, false, true}}) {
        // Emptied for each case, so the size below counts the lines of this call alone.
        lines.clear();
        EXPECT_EQ(VeltrixAdManager::useTestUnits(c.isTesing, c.release), c.expected);
        EXPECT_EQ(lines.size(), c.logs ? 1u : 0u);
    }
    build();
    const auto& units = network->stats().lastUnitIds;
    EXPECT_EQ(units[static_cast<std::size_t>(AdFormat::Rewarded)], "live-rewarded");
    EXPECT_EQ(units[static_cast<std::size_t>(AdFormat::Interstitial)], "live-interstitial");
}

TEST_F(Wrapper, AnAppOpenAdCountsForFourHoursAndShowsOnReturnToTheForeground) {
    build();
    wrapper->RequestAndLoadAppOpenAd();
    run(1.0f);
    EXPECT_TRUE(logged("App Open ad loaded. Please background the app and return."));
    ASSERT_TRUE(wrapper->IsAppOpenAdAvailable());
    // Going to the background must not show the ad; the count moves from 0 to 1 on the way back.
    ads::notifyAppStateChanged(ads::AppState::Background);
    run(0.5f);
    EXPECT_TRUE(logged("App State is Background"));
    EXPECT_EQ(shows(AdFormat::AppOpen), 0);
    ads::notifyAppStateChanged(ads::AppState::Foreground);
    run(0.5f);
    EXPECT_EQ(shows(AdFormat::AppOpen), 1);
    run(2.0f);
    EXPECT_TRUE(logged("App open ad closed."));

    // The first ad has been shown and closed, so the expiry check needs a new one.
    wrapper->RequestAndLoadAppOpenAd();
    run(1.0f);
    ASSERT_TRUE(wrapper->IsAppOpenAdAvailable());
    Clock& clock = engine->clock();
    // Moves the wall clock 14401 s ahead, one second past the four hours, without ticking through
    // them.
    clock.setWallClock(clock.wallClock() + 4 * 3600 + 1);
    EXPECT_FALSE(wrapper->IsAppOpenAdAvailable());
    wrapper->ShowAppOpenAd();
    run(0.5f);
    // Still the one showing from the first half: the expired ad was not shown.
    EXPECT_EQ(shows(AdFormat::AppOpen), 1);
}

TEST_F(Wrapper, PaidNotificationsAreLoggedAtDebugLevelOnly) {
    std::vector<std::pair<log::Level, std::string>> all;
    log::setSink([&](log::Level level, std::string_view line) { all.emplace_back(level, line); });
    // The level found here is put back after the ad has run, so Debug applies just to the part in
    // between.
    const log::Level was = log::level();
    log::setLevel(log::Level::Debug);
    build();
    ASSERT_TRUE(askReward());
    run(2.0f);
    log::setLevel(was);
    bool found = false;
    for (auto& [level, line] : all)
        if (line == "Rewarded ad received a paid event. (currency: USD, value: 1200") {
            found = true;
            EXPECT_EQ(level, log::Level::Debug);
        }
    // Without this the test would pass when the line is missing, because the level is checked only
    // on a match.
    EXPECT_TRUE(found);
}

}  // namespace
