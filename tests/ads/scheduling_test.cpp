// The interstitial clock, its countdown through the instruction bar, the 120-second gate,
// "No_ADS", the first sale's interstitial and the connection-error pause.
#include "ads/AdConnectionCheck.h"
#include "ads_fixture.h"
#include "core/StoredKeys.h"
#include "progression/InstructionManager.h"
#include "shop/OnEnableDisableEvent.h"

using namespace canopy;
using namespace canopy::adstest;
using ads::AdFormat;

namespace {

class Scheduling : public AdsTest {
  protected:
    // The instruction bar with its counter (after the tutorial, so the hint loop runs).
    void buildWithBar() {
        kvStore().setInt(keys::tuotorialComplete, 1);
        kvStore().setInt(keys::OneTimeInstruction, 1);
        {
            Engine::BuildScope scope(*engine);
            GameObject& o = engine->createObject("Instructions");
            bar = &o.addComponent<InstructionManager>();
            bar->Instructions = {"a", "b", "c", "d", "e"};
            bar->InstructionBar = &engine->createObject("Bar", &o);
            engine->createObject("Line", bar->InstructionBar.get()).addComponent<Text>();
            bar->IntruptiveInstructionBar = &engine->createObject("AdBar", &o);
            bar->CounterBar =
                &engine->createObject("CounterBar", bar->IntruptiveInstructionBar.get());
            bar->CounterBar->setActive(false);
            bar->CounterText =
                &engine->createObject("Counter", bar->CounterBar.get()).addComponent<Text>();
            bar->instructionTextField = bar->InstructionBar->child(0)->getComponent<Text>();
        }
        build();
    }
    // Runs whole seconds from the clock's current count and notes each second's counter text.
    std::vector<std::string> countdownUntil(int second) {
        std::vector<std::string> seen;
        while (manager->secondsPassed < second && seen.size() < 200) {
            const int before = manager->secondsPassed;
            while (manager->secondsPassed == before) engine->tick(kFrame);
            Text* t = bar->CounterText.get();
            seen.push_back(t && t->gameObject().activeInHierarchy() ? t->text : "-");
            if (manager->secondsPassed == 0) break;
        }
        return seen;
    }
    InstructionManager* bar = nullptr;
};

TEST_F(Scheduling, TheClockCountsDownThreeTwoOneZeroAndShowsAtSixty) {
    buildWithBar();
    manager->secondsPassed = 50;
    const auto seen = countdownUntil(60);
    // Seconds 51 to 60; the counter shows from 56 (with 4 left) and reads 3, 2, 1, 0.
    EXPECT_EQ(seen, (std::vector<std::string>{"-", "-", "-", "-", "-", "4", "3", "2", "1", "0"}));
    EXPECT_EQ(shows(AdFormat::Interstitial), 1);
    EXPECT_EQ(manager->secondsPassed, 0);
}

TEST_F(Scheduling, AfterAnInterstitialClosesTheGateStaysShutFor120SecondsOfPlay) {
    build();
    manager->ShowInterstitialAd();
    run(2.0f);
    ASSERT_EQ(shows(AdFormat::Interstitial), 1);
    EXPECT_FALSE(StaticVariables::canSHowInterstitial);
    EXPECT_EQ(AudioListener::volume, 1);
    // Leaving the store right away shows nothing; so does the clock.
    wrapper->ShowInterstitialAd();
    run(100.0f);
    wrapper->ShowInterstitialAd();
    run(1.0f);
    EXPECT_EQ(shows(AdFormat::Interstitial), 1);
    // Paused time does not count towards the 120 seconds.
    engine->clock().setTimeScale(0);
    run(30.0f);
    EXPECT_FALSE(StaticVariables::canSHowInterstitial);
    engine->clock().setTimeScale(1);
    run(20.0f);
    EXPECT_TRUE(StaticVariables::canSHowInterstitial);
    wrapper->ShowInterstitialAd();
    run(1.0f);
    EXPECT_EQ(shows(AdFormat::Interstitial), 2);
}

TEST_F(Scheduling, NoAdsStopsOnlyTheClock) {
    buildWithBar();
    kvStore().setInt(keys::No_ADS, 1);
    manager->secondsPassed = 50;
    const auto seen = countdownUntil(60);
    EXPECT_EQ(seen.at(6), "3");  // the hint still counts down
    run(2.0f);
    EXPECT_EQ(shows(AdFormat::Interstitial), 0);
    // A fixed trigger still shows one.
    wrapper->ShowInterstitialAd();
    run(0.5f);
    EXPECT_EQ(shows(AdFormat::Interstitial), 1);
}

TEST_F(Scheduling, TheFirstSaleOkOpensTheGateAndAsksForAnInterstitial) {
    build();
    StaticVariables::canSHowInterstitial = false;
    GameObject& popup = engine->createObject("Accepted");
    auto& ok = popup.addComponent<OnEnableDisableEvent>();
    ok.AcceptedorRejected = true;
    ok.okClicked();
    run(0.5f);
    EXPECT_EQ(shows(AdFormat::Interstitial), 1);
    EXPECT_EQ(kvStore().getInt(keys::AdsinTutorial, 0), 1);
    run(2.0f);
    // Later OKs ask too, but the gate the show closed holds.
    popup.setActive(true);
    ok.okClicked();
    run(0.5f);
    EXPECT_EQ(shows(AdFormat::Interstitial), 1);
}

TEST_F(Scheduling, OfflineThePanelPausesAndRetryLiftsOnlyThatPause) {
    build();
    engine->clock().setTimeScale(0);  // the pause panel was up first
    device().networkReachable = false;
    run(0.5f);
    EXPECT_TRUE(shown(ui->ConnectionError));
    EXPECT_TRUE(AudioListener::pause);
    ui->RetryConnection();  // still offline
    EXPECT_TRUE(shown(ui->ConnectionError));
    device().networkReachable = true;
    ui->OutOfCash->setActive(true);
    ui->RetryConnection();
    EXPECT_FALSE(shown(ui->ConnectionError));
    EXPECT_FALSE(AudioListener::pause);
    EXPECT_EQ(timeScale(), 0);  // the pause panel's pause stays
    EXPECT_TRUE(shown(ui->OutOfCash));
    EXPECT_EQ(network->stats().initializeCalls, 2);

    // Playing, offline pauses the game; back online, retry resumes it.
    engine->clock().setTimeScale(1);
    device().networkReachable = false;
    run(0.2f);
    EXPECT_EQ(timeScale(), 0);
    device().networkReachable = true;
    ui->RetryConnection();
    EXPECT_EQ(timeScale(), 1);
}

TEST_F(Scheduling, ARewardPanelOpenedOfflineCoversItsButton) {
    build();
    GameObject& panel = engine->createObject("OutOfEnergy");
    panel.setActive(false);
    Button& watch = engine->createObject("WatchAd", &panel).addComponent<Button>();
    GameObject& overlay = engine->createObject("Offline", &panel);
    overlay.setActive(false);
    auto& check = panel.addComponent<AdConnectionCheck>();
    check.RewardButton = &watch;
    check.Overlay = &overlay;

    device().networkReachable = false;
    panel.setActive(true);
    EXPECT_FALSE(watch.interactable);
    EXPECT_TRUE(overlay.activeSelf());
    EXPECT_TRUE(shown(ui->ConnectionError));

    // Online with an ad loaded, the button works again.
    panel.setActive(false);
    device().networkReachable = true;
    ui->RetryConnection();
    panel.setActive(true);
    EXPECT_TRUE(watch.interactable);
}

}  // namespace
