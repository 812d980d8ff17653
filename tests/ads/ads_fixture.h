/*
 * Builds a small game around a simulated ad network and lets a test step it frame by frame and
 * inspect the outcome. The constructor sets up the store, the network and the log capture; a test
 * then calls build, asks for a reward, advances time with run, and checks panels, counters, log
 * lines or network statistics. Time moves only through run, so loads and shows finish after a
 * known number of frames. The store, ad provider and log sink are global, which is why they are
 * replaced for a new fixture or game.
 */
#pragma once
// The ad components on a simulated network, with the HUD panels they open and a counter for
// each outcome of a rewarded flow.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ads/AdResponseHandler.h"
#include "ads/AdsManager.h"
#include "ads/VeltrixAdManager.h"
#include "core/FileHandler.h"
#include "core/StaticVariables.h"
#include "platform/ads/simulated_ad_network.h"
#include "platform/audio.h"
#include "platform/device.h"
#include "platform/engine.h"
#include "platform/kv_store.h"
#include "platform/log.h"
#include "platform/main_thread.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/world/audio_listener.h"
#include "ui/UIManager.h"

namespace canopy::adstest {

// One simulated frame, the fixed step that run passes to the engine.
constexpr float kFrame = 1.0f / 60.0f;

class AdsTest : public ::testing::Test {
  protected:
    // The engine already exists here, made by its member initialiser. The sink captures this
    // fixture, so it must be removed before the fixture dies.
    AdsTest() {
        installNetwork();
        log::setSink([this](log::Level, std::string_view line) { lines.emplace_back(line); });
    }
    // The sink goes first, so that nothing logged during teardown is added to lines. The captured
    // log is printed only for a failed test, and the engine is destroyed while the other members
    // are still alive.
    ~AdsTest() override {
        log::resetSink();
        if (HasFailure())
            for (auto& l : lines) std::fprintf(stderr, "log: %s\n", l.c_str());
        engine.reset();
    }

    // A new game: a fresh engine with its store and the simulated network.
    void newGame() {
        // The old engine is destroyed by this assignment, while its store and network are still
        // installed. The component pointers from the last build dangle until build is called
        // again; lines and the outcome counters carry over.
        engine = std::make_unique<Engine>();
        installNetwork();
    }
    // Starts from an empty in-memory store, so saved values do not leak between tests or games.
    void installNetwork() {
        setKvStore(KeyValueStore::openInMemory());
        ads::SimulatedAdSettings settings;
        settings.loadSeconds = 0.5;
        settings.initSeconds = 0.2;
        settings.showSeconds = 1.0;
        auto sim = std::make_unique<ads::SimulatedAdNetwork>(7, settings);
        // The raw pointer is taken before the move, because sim is empty afterwards. The provider
        // slot owns the network; this pointer is valid only until the next install.
        network = sim.get();
        ads::setAdProvider(std::move(sim));
    }

    // The wrapper, scheduler and handlers on one object, and the HUD's ad panels.
    void build(bool initialise = true) {
        Engine& e = *engine;
        // As the front ends do: work posted from the network's notifications runs each frame.
        e.addFrameHook([] { mainThread().drain(); });
        {
            Engine::BuildScope scope(e);
            GameObject& hud = e.createObject("HUD");
            ui = &hud.addComponent<UIManager>();
            ui->Rv_NotAvailablePanel = &panel(hud, "RvNotAvailable");
            // The retry button, texts and spinner are children of this closed window, so shown()
            // is false for them until the window itself is open, even if they are active.
            GameObject& window = *ui->Rv_NotAvailablePanel.get();
            ui->Rv_Retry = &e.createObject("Retry", &window).addComponent<Button>();
            ui->AdsLoadingtext = &e.createObject("Loading", &window).addComponent<Text>();
            ui->AdnotAvailabletext = &e.createObject("NotAvailable", &window).addComponent<Text>();
            ui->circleRotation = &e.createObject("Spinner", &window);
            ui->ConnectionError = &panel(hud, "ConnectionError");
            ui->OutOfCash = &panel(hud, "OutOfCash");
            ui->OutOfEnergy = &panel(hud, "OutOfEnergy");
            ui->OutofGold = &panel(hud, "OutofGold");

            GameObject& adsObject = e.createObject("Ads");
            wrapper = &adsObject.addComponent<VeltrixAdManager>();
            wrapper->androidInterstitialAdId = "live-interstitial";
            wrapper->androidRewardAdId = "live-rewarded";
            wrapper->testInterstitialAdId = "test-interstitial";
            wrapper->testRewardAdId = "test-rewarded";
            wrapper->keyword = "simulation game";
            wrapper->testDeviceIds = {"SIMULATOR"};
            manager = &adsObject.addComponent<AdsManager>();
            manager->CashLevelWise = {50, 75, 100};
            manager->AutoShowADAfter = 60;
            manager->secondsToShowAd = 30;
            handle = &adsObject.addComponent<AdResponseHandler>();
            // The handler is looked up through the fixture when the event fires, not when the
            // listener is added.
            wrapper->OnAdClosedEvent.addListener([this] { handle->IntersititialAdClose(); });
        }
        // One frame passes after the wiring is complete and before the network is initialised.
        run(kFrame);
        if (initialise) {
            wrapper->InitializeMobileAds();
            // One second is 60 frames, longer than the 0.2 s start and one 0.5 s load together.
            // Pass false to build to test what happens before initialisation.
            run(1.0f);
        }
    }

    void run(float seconds) {
        // Rounds to the nearest frame, since the division can land just below a whole number: 0.9
        // s gives 54 frames. Less than half a frame, such as 0.005 s, runs none.
        const int frames = static_cast<int>(seconds / kFrame + 0.5f);
        for (int i = 0; i < frames; ++i) engine->tick(kFrame);
    }
    // A rewarded flow that counts its outcomes; retryable unless told otherwise.
    bool askReward(bool withSkip = false, bool retry = true) {
        AdsManager::RewardFlow flow;
        flow.grant = [this] { ++granted; };
        if (withSkip) flow.skip = [this] { ++skipped; };
        // A retry asks again with the same skip choice and stays retryable, so it can be repeated.
        // Its result is dropped; only the first call's answer reaches the test.
        if (retry) flow.again = [this, withSkip] { askReward(withSkip, true); };
        return manager->requestReward(std::move(flow));
    }
    // An empty reference counts as not shown. An active object under a closed parent does too.
    bool shown(const Ref<GameObject>& o) const { return o.get() && o->activeInHierarchy(); }
    template <class T>
    bool shown(const Ref<T>& c) const {
        return c.get() && c->gameObject().activeInHierarchy();
    }
    // Matches any part of a line, over everything captured since the fixture was made, so an
    // earlier step can satisfy a later check.
    bool logged(const std::string& text) const {
        for (auto& l : lines)
            if (l.find(text) != std::string::npos) return true;
        return false;
    }
    float timeScale() const { return engine->clock().timeScale(); }
    // The format serves as the index into the statistics. The counts belong to the current
    // network, so those from before newGame are gone.
    int loads(ads::AdFormat f) const {
        return network->stats().loadsRequested[static_cast<std::size_t>(f)];
    }
    int shows(ads::AdFormat f) const { return network->stats().shows[static_cast<std::size_t>(f)]; }

    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
    ads::SimulatedAdNetwork* network = nullptr;
    UIManager* ui = nullptr;
    VeltrixAdManager* wrapper = nullptr;
    AdsManager* manager = nullptr;
    AdResponseHandler* handle = nullptr;
    int granted = 0, skipped = 0;
    std::vector<std::string> lines;

  private:
    // Starts closed, so a panel that a test finds shown was opened by the code under test.
    GameObject& panel(GameObject& parent, const char* name) {
        GameObject& p = engine->createObject(name, &parent);
        p.setActive(false);
        return p;
    }
};

}  // namespace canopy::adstest
