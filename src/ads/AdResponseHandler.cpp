/*
 * Turns the ad wrapper's notifications into game state and sends load and show requests back to
 * VeltrixAdManager, each request doing nothing while no wrapper exists. A rewarded ad pays through
 * two flags: whichever of the earned and closed events arrives second runs the grant stored in
 * AdsManager, then asks for the next ad. Pausing goes through one shared pause reason, so the
 * static calls need no instance. One handler outlives scene changes and may run a timed loop that
 * keeps an interstitial loaded.
 */
#include "ads/AdResponseHandler.h"

#include <utility>

#include "ads/AdsManager.h"
#include "ads/AdsSeams.h"
#include "ads/VeltrixAdManager.h"
#include "core/StaticVariables.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/pauses.h"

namespace canopy {

void AdResponseHandler::holdForAd(bool stopTime) {
    holdPause(PauseReason::FullScreenAd, {stopTime, false, true});
}

void AdResponseHandler::restoreAfterAd() {
    releasePause(PauseReason::FullScreenAd);
}

bool AdResponseHandler::adHolding() {
    return pauseHeld(PauseReason::FullScreenAd);
}

// Leaves one live handler. Copies already marked are skipped, since they may still be found before
// their destruction completes; without that test, two handlers could each yield to the other and
// none would remain. If A wakes and finds B, A is marked; when B wakes it ignores A and stays.
void AdResponseHandler::awake() {
    for (AdResponseHandler* other : engine().findObjectsOfType<AdResponseHandler>(true))
        if (other != this && !other->duplicate_) {
            duplicate_ = true;
            engine().destroy(gameObject());
            return;
        }
    engine().dontDestroyOnLoad(gameObject());
}

// A duplicate may still reach start before it is destroyed, so it must not begin a second loading
// loop.
void AdResponseHandler::start() {
    if (!duplicate_) preloader_ = startTask(preloader());
}

// With the defaults, 120 and 30, a cycle waits 30 s, requests an interstitial if none is marked
// loaded, then waits the other 90 s. The fields are read again at each wait, so a change takes
// effect from the next one. timeForAd should not be below durrantionOfLoadAd, or the second wait
// turns negative.
Task AdResponseHandler::preloader() {
    if (!isTimeBaseAd) {
        co_await NextFrame{};
        co_return;
    }
    for (;;) {
        co_await WaitForSeconds{static_cast<float>(durrantionOfLoadAd)};
        if (!isInterstitialAdLoaded) LoadAd();
        co_await WaitForSeconds{static_cast<float>(timeForAd - durrantionOfLoadAd)};
    }
}

void AdResponseHandler::ResetVoiceAndTime() {
    restoreAfterAd();
}

// Restarts the manager's timer and closes the gate before requesting the next interstitial, so
// having one loaded does not by itself allow it to show.
void AdResponseHandler::IntersititialAdClose() {
    log::info("ad close");
    if (AdsManager* manager = AdsManager::Instance()) manager->ResetDisruptiveadTimer();
    StaticVariables::canSHowInterstitial = false;
    LoadAd();
}

void AdResponseHandler::InterstitialLoadAdEvent() {
    log::info("loadad");
    isInterstitialAdLoaded = true;
}

void AdResponseHandler::InterstitialFailToLoadEvent() {
    log::info("AdFail");
    isInterstitialAdLoaded = false;
}

void AdResponseHandler::InterstitialAdOpenEvent() {
    log::info("Ad open");
}

// The reward may be earned before or after the ad closes. Earned first, this only sets its flag
// and the close event pays; closed first, the payment happens here.
void AdResponseHandler::RewardedAdEarnRewardEvent() {
    log::info("user earned Reward");
    isRewardAdCompleted = true;
    if (isRewardAdClose) GiveRewardToUser();
}

void AdResponseHandler::RewardedAdCloseEvent() {
    log::info("Rewarded Close");
    isRewardAdClose = true;
    if (isRewardAdCompleted) GiveRewardToUser();
}

// Both flags are cleared first, so a repeated event cannot pay the same ad again.
void AdResponseHandler::GiveRewardToUser() {
    isRewardAdCompleted = false;
    isRewardAdClose = false;
    if (AdsManager* manager = AdsManager::Instance()) {
        // The event is emptied before it is invoked: the grant runs once, and a new one that a
        // listener stores meanwhile is not wiped afterwards.
        GameEvent fired = std::exchange(manager->rewardedAdEvent, GameEvent{});
        fired.invoke();
    }
    LoadReward();
}

void AdResponseHandler::RewardedAdFailToShowEvent() {
    log::info("Rewarded Ad fail to show");
    // Nothing was watched: time and sound come back now, the pending grant is dropped and the
    // player is told, with the same flow on the panel's retry.
    restoreAfterAd();
    AdsManager* manager = AdsManager::Instance();
    if (manager) manager->rewardedAdEvent = GameEvent{};
    adseams::openNotAvailable();
    // Set after the panel opens, and only when the manager holds a flow to repeat.
    if (manager && manager->currentRetry()) adseams::setRetry(manager->currentRetry());
}

void AdResponseHandler::LoadAd() {
    if (VeltrixAdManager* wrapper = VeltrixAdManager::Instance())
        wrapper->RequestAndLoadInterstitialAd();
}

void AdResponseHandler::LoadReward() {
    if (VeltrixAdManager* wrapper = VeltrixAdManager::Instance())
        wrapper->RequestAndLoadRewardedAd();
    isRewardAdCompleted = false;
}

void AdResponseHandler::ShowAd() {
    if (VeltrixAdManager* wrapper = VeltrixAdManager::Instance()) wrapper->ShowInterstitialAd();
}

void AdResponseHandler::ShowRewardedAd() {
    if (VeltrixAdManager* wrapper = VeltrixAdManager::Instance()) wrapper->ShowRewardedAd();
}

// The old loop is stopped first, otherwise two would request ads side by side. The new one begins
// again at its first wait, and ends after one frame when isTimeBaseAd is off.
void AdResponseHandler::ResetTimeBaseInterstitial120() {
    stopTask(preloader_);
    timeForAd = 120;
    preloader_ = startTask(preloader());
}

void AdResponseHandler::describe(Fields<AdResponseHandler>& f) {
    f.field("isTimeBaseAd", &AdResponseHandler::isTimeBaseAd)
        .field("timeForAd", &AdResponseHandler::timeForAd)
        .field("durrantionOfLoadAd", &AdResponseHandler::durrantionOfLoadAd)
        .op("ResetVoiceAndTime", &AdResponseHandler::ResetVoiceAndTime)
        .op("IntersititialAdClose", &AdResponseHandler::IntersititialAdClose)
        .op("InterstitialLoadAdEvent", &AdResponseHandler::InterstitialLoadAdEvent)
        .op("InterstitialFailToLoadEvent", &AdResponseHandler::InterstitialFailToLoadEvent)
        .op("InterstitialAdOpenEvent", &AdResponseHandler::InterstitialAdOpenEvent)
        .op("RewardedAdEarnRewardEvent", &AdResponseHandler::RewardedAdEarnRewardEvent)
        .op("RewardedAdCloseEvent", &AdResponseHandler::RewardedAdCloseEvent)
        .op("RewardedAdFailToShowEvent", &AdResponseHandler::RewardedAdFailToShowEvent)
        .op("RewardedLoadEvent", &AdResponseHandler::RewardedLoadEvent)
        .op("LoadAd", &AdResponseHandler::LoadAd)
        .op("LoadReward", &AdResponseHandler::LoadReward)
        .op("ShowAd", &AdResponseHandler::ShowAd)
        .op("ShowRewardedAd", &AdResponseHandler::ShowRewardedAd)
        .op("ResetTimeBaseInterstitial120", &AdResponseHandler::ResetTimeBaseInterstitial120);
}

}  // namespace canopy
