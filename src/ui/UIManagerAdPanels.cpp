// The HUD's advertising panels: not-available with its countdown and retry, and the
// connection-error pause.
#include <utility>

#include "ads/AdResponseHandler.h"
#include "ads/VeltrixAdManager.h"
#include "platform/ads/ad_provider.h"
#include "platform/device.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/pauses.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "ui/Rotator.h"
#include "ui/UIManager.h"

namespace canopy {

namespace {
// The same five seconds is the default of adLaodingTime in the header; the two should change
// together.
constexpr float kLoadingSeconds = 5;

template <class T>
void showComponent(const Ref<T>& c, bool on) {
    if (T* t = c.get()) t->gameObject().setActive(on);
}
void spin(const Ref<GameObject>& spinner, bool on) {
    GameObject* g = spinner.get();
    if (!g) return;
    g->setActive(on);
    if (Rotator* r = g->getComponent<Rotator>()) r->setEnabled(on);
}
void loadReward() {
    if (AdResponseHandler* handle = AdResponseHandler::Instance()) handle->LoadReward();
}
bool rewardedReady() {
    VeltrixAdManager* wrapper = VeltrixAdManager::Instance();
    return wrapper && wrapper->RewardAdsLoadedStatus();
}
// Offline matters only to a provider that fetches its ads.
bool offlineForAds() {
    return ads::adProvider().needsNetwork() && !device().networkReachable;
}
}  // namespace

void UIManager::RvNotAvailableYet() {
    // A new countdown with its own request: an earlier close's wait for the old one is over.
    stopTask(loadAfterClose_);
    adLaodingTime = kLoadingSeconds;
    adTimerIsRunning = true;
    loadReward();
    setActive(Rv_NotAvailablePanel, true);
    showComponent(Rv_Retry, false);
    showComponent(AdsLoadingtext, true);
    showComponent(AdnotAvailabletext, false);
    spin(circleRotation, true);
}

void UIManager::RetryButtonClicked() {
    const bool ready = rewardedReady();
    log::info(std::string("RewardedAdLoaded :") + (ready ? "True" : "False"));
    if (ready) {
        // The flow runs its ad now; the panel it stood in for goes (a flow that again finds
        // no ad opens it again).
        adTimerIsRunning = false;
        adLaodingTime = kLoadingSeconds;
        setActive(Rv_NotAvailablePanel, false);
        GameEvent flow = std::exchange(OnRetryRewardEvent, GameEvent{});
        flow.invoke();
        log::info("RetryFunctionCalledIfStatement");
    } else {
        RvNotAvailableYet();
        log::info("RetryFunctionCalledelseStatement");
    }
}

void UIManager::CloseRV_NotAvailablePanel() {
    if (adLaodingTime < 0) {
        adTimerIsRunning = false;
        adLaodingTime = kLoadingSeconds;
        loadReward();
    } else if (!loadAfterClose_.running()) {
        loadAfterClose_ = startTask(CheckRewardAdLoadCall());
    }
    setActive(Rv_NotAvailablePanel, false);
    // The panel's flow goes with it: a later retry must not act for an old card or place.
    OnRetryRewardEvent.removeAllListeners();
}

// Looks once a second for a countdown that has run out, requests one ad and ends. If
// RvNotAvailableYet() restarts the countdown meanwhile, the loop simply waits longer.
Task UIManager::CheckRewardAdLoadCall() {
    for (;;) {
        co_await WaitForSeconds{1.0f};
        // Below zero only once the frame has ended the countdown (and shown the retry), so this
        // never stops a countdown a reopened panel is still showing.
        if (adLaodingTime < 0) {
            adTimerIsRunning = false;
            adLaodingTime = kLoadingSeconds;
            loadReward();
            co_return;
        }
    }
}

void UIManager::adPanelsFrame() {
    if (adTimerIsRunning) {
        if (adLaodingTime > 0) adLaodingTime -= engine().clock().deltaTime();
        // The countdown ends on the frame it runs out.
        if (adLaodingTime <= 0) {
            // Below zero marks a countdown that ran out (the close button reads it).
            adLaodingTime = -1;
            adTimerIsRunning = false;
            showComponent(Rv_Retry, true);
            showComponent(AdsLoadingtext, false);
            showComponent(AdnotAvailabletext, true);
            spin(circleRotation, false);
        }
    }
    if (offlineForAds()) {
        setActive(ConnectionError, true);
        setConnectionPause(true);
    } else if (connectionPaused() && !(ConnectionError.get() && ConnectionError->activeSelf())) {
        // Closed by its ×, or by Esc, with the network back: the pause goes with the panel.
        setConnectionPause(false);
    }
}

void UIManager::setConnectionPause(bool on) {
    if (on)
        holdPause(PauseReason::Offline, {});
    else
        releasePause(PauseReason::Offline);
}

bool UIManager::connectionPaused() const {
    return pauseHeld(PauseReason::Offline);
}

void UIManager::RetryConnection() {
    if (offlineForAds()) {
        setActive(ConnectionError, true);
        setConnectionPause(true);
        return;
    }
    // Only the pause this panel set comes off; a pause panel or an ad stays as it was.
    setConnectionPause(false);
    setActive(ConnectionError, false);
    if (VeltrixAdManager* wrapper = VeltrixAdManager::Instance()) wrapper->InitAdManager();
    for (const Ref<GameObject>* panel : {&OutOfCash, &OutOfEnergy, &OutofGold})
        if (GameObject* p = panel->get(); p && p->activeSelf()) {
            p->setActive(false);
            p->setActive(true);
            return;
        }
    AllOutofEnergyCashandGoldPanelsOff();
}

}  // namespace canopy
