/*
 * Turns ad callbacks into game effects: rewards are paid, timers reset and the next ad requested.
 * The rewarded callbacks meet in two flags, and whichever of earned and closed comes second fires
 * the event that AdsManager::requestReward filled. When an interstitial closes, AdsManager's
 * counters restart and its gate shuts. With isTimeBaseAd set, a task begun in start() also
 * requests interstitials at a fixed rhythm.
 */
#include "ads/AdsRespnseHandle.h"

#include <utility>

#include "ads/AdsHost.h"
#include "ads/AdsManager.h"
#include "ads/VeltrixAdManage.h"
#include "core/StaticVariables.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/pauses.h"

namespace canopy {

void AdsRespnseHandle::holdForAd(bool stopTime) {
    // The reason is the key of the hold, so restoreAfterAd and adHolding must name the same one.
    holdPause(PauseReason::FullScreenAd, {stopTime, false, true});
}

void AdsRespnseHandle::restoreAfterAd() {
    releasePause(PauseReason::FullScreenAd);
}

bool AdsRespnseHandle::adHolding() {
    return pauseHeld(PauseReason::FullScreenAd);
}

void AdsRespnseHandle::awake() {
    for (AdsRespnseHandle* other : engine().findObjectsOfType<AdsRespnseHandle>(true))
        if (other != this && !other->duplicate_) {
            duplicate_ = true;
            engine().destroy(gameObject());
            return;
        }
    engine().dontDestroyOnLoad(gameObject());
}

void AdsRespnseHandle::start() {
    if (!duplicate_) preloader_ = startTask(preloader());
}

Task AdsRespnseHandle::preloader() {
    if (!isTimeBaseAd) {
        co_await NextFrame{};
        co_return;
    }
    for (;;) {
        // The two waits add up to timeForAd. With timeForAd 120 and durrantionOfLoadAd 30, the
        // checks fall at 30, 150 and 270 seconds. durrantionOfLoadAd must not exceed timeForAd, or
        // the second wait turns negative.
        co_await WaitForSeconds{static_cast<float>(durrantionOfLoadAd)};
        if (!isInsterstitialAdLoaded) LoadAd();
        co_await WaitForSeconds{static_cast<float>(timeForAd - durrantionOfLoadAd)};
    }
}

void AdsRespnseHandle::ResetVoiceAndTime() {
    restoreAfterAd();
}

void AdsRespnseHandle::IntersititialAdClose() {
    log::info("ad close");
    if (AdsManager* manager = AdsManager::Instance()) manager->ResetDisruptiveadTimer();
    // The reset above has just zeroed the gate's counter, so at least kGateSeconds of the
    // manager's clock pass before interstitials are allowed again.
    StaticVariables::canSHowInterstitial = false;
    LoadAd();
}

void AdsRespnseHandle::InterstitialLoadAdEvent() {
    log::info("loadad");
    isInsterstitialAdLoaded = true;
}

void AdsRespnseHandle::InterstitialFailToLoadEvent() {
    log::info("AdFail");
    isInsterstitialAdLoaded = false;
}

void AdsRespnseHandle::InterstitialAdOpenEvent() {
    log::info("Ad open");
}

void AdsRespnseHandle::RewardedAdEarnRewardEvent() {
    log::info("user earned Reward");
    isRewardAdCompleted = true;
    if (isRewardAdClose) GiveRewardToUser();
}

void AdsRespnseHandle::RewardedAdCloseEvent() {
    log::info("Rewarded Close");
    isRewardAdClose = true;
    if (isRewardAdCompleted) GiveRewardToUser();
}

void AdsRespnseHandle::GiveRewardToUser() {
    // Both flags go down before the event fires, so one pair of callbacks pays once and the next
    // ad starts from a clear state.
    isRewardAdCompleted = false;
    isRewardAdClose = false;
    if (AdsManager* manager = AdsManager::Instance()) {
        // The event is swapped for an empty one before it is invoked. A listener may then make a
        // new rewarded request, and the grant armed by it stays in place.
        GameEvent fired = std::exchange(manager->rewardedAdEvent, GameEvent{});
        fired.invoke();
    }
    LoadReward();
}

void AdsRespnseHandle::RewardedAdFailToShowEvent() {
    log::info("Rewarded Ad fail to show");
    // Nothing was watched: time and sound come back now, the pending grant is dropped and the
    // player is told, with the same flow on the panel's retry.
    restoreAfterAd();
    AdsManager* manager = AdsManager::Instance();
    if (manager) manager->rewardedAdEvent = GameEvent{};
    adshost::openNotAvailable();
    // The panel gets a copy of the flow, so currentRetry() still holds it if the retried show
    // fails as well.
    if (manager && manager->currentRetry()) adshost::setRetry(manager->currentRetry());
}

void AdsRespnseHandle::LoadAd() {
    if (VeltrixAdManage* wrapper = VeltrixAdManage::Instance())
        wrapper->RequestAndLoadInterstitialAd();
}

void AdsRespnseHandle::LoadReward() {
    if (VeltrixAdManage* wrapper = VeltrixAdManage::Instance()) wrapper->RequestAndLoadRewardedAd();
    // An earned mark left from the last ad must not pair with the close of the next one.
    isRewardAdCompleted = false;
}

void AdsRespnseHandle::ShowAd() {
    // This goes straight to the wrapper: the gate and the pause hold of
    // AdsManager::ShowInterstitialAd are not applied here.
    if (VeltrixAdManage* wrapper = VeltrixAdManage::Instance()) wrapper->ShowInterstitialAd();
}

void AdsRespnseHandle::ShowRewardedAd() {
    if (VeltrixAdManage* wrapper = VeltrixAdManage::Instance()) wrapper->ShowRewardedAd();
}

void AdsRespnseHandle::ResetTimeBaseInterstitial120() {
    // The old loop is stopped first, or two would request ads side by side. The new one begins its
    // wait from zero.
    stopTask(preloader_);
    timeForAd = 120;
    preloader_ = startTask(preloader());
}

void AdsRespnseHandle::describe(Fields<AdsRespnseHandle>& f) {
    f.field("isTimeBaseAd", &AdsRespnseHandle::isTimeBaseAd)
        .field("timeForAd", &AdsRespnseHandle::timeForAd)
        .field("durrantionOfLoadAd", &AdsRespnseHandle::durrantionOfLoadAd)
        .op("ResetVoiceAndTime", &AdsRespnseHandle::ResetVoiceAndTime)
        .op("IntersititialAdClose", &AdsRespnseHandle::IntersititialAdClose)
        .op("InterstitialLoadAdEvent", &AdsRespnseHandle::InterstitialLoadAdEvent)
        .op("InterstitialFailToLoadEvent", &AdsRespnseHandle::InterstitialFailToLoadEvent)
        .op("InterstitialAdOpenEvent", &AdsRespnseHandle::InterstitialAdOpenEvent)
        .op("RewardedAdEarnRewardEvent", &AdsRespnseHandle::RewardedAdEarnRewardEvent)
        .op("RewardedAdCloseEvent", &AdsRespnseHandle::RewardedAdCloseEvent)
        .op("RewardedAdFailToShowEvent", &AdsRespnseHandle::RewardedAdFailToShowEvent)
        .op("RewardedLoadEvent", &AdsRespnseHandle::RewardedLoadEvent)
        .op("LoadAd", &AdsRespnseHandle::LoadAd)
        .op("LoadReward", &AdsRespnseHandle::LoadReward)
        .op("ShowAd", &AdsRespnseHandle::ShowAd)
        .op("ShowRewardedAd", &AdsRespnseHandle::ShowRewardedAd)
        .op("ResetTimeBaseInterstitial120", &AdsRespnseHandle::ResetTimeBaseInterstitial120);
}

}  // namespace canopy
