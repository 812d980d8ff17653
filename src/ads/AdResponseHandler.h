#pragma once
// Handlers of the ad wrapper's notifications (connected in the scene): time and sound back after
// an ad, the interstitial gate closed after an interstitial, the two halves of a reward
// hand-over, and an optional time-based interstitial preloader.
#include "platform/reflect.h"
#include "platform/singleton.h"
#include "platform/task.h"

namespace canopy {

class AdResponseHandler : public Singleton<AdResponseHandler> {
  public:
    bool isTimeBaseAd = false;
    int timeForAd = 120;
    int durrantionOfLoadAd = 30;
    bool isInterstitialAdLoaded = false;
    bool isRewardAdCompleted = false, isRewardAdClose = false;

    // A full-screen ad is about to show: the ad's pause reason mutes (and stops time when
    // `stopTime`). Only the first hold of a show counts.
    static void holdForAd(bool stopTime);
    // The ad's reason lets go: a game paused for another reason (pause panel, tutorial end,
    // connection error) stays paused. Without a hold, nothing changes.
    static void restoreAfterAd();
    static bool adHolding();

    void ResetVoiceAndTime();
    void IntersititialAdClose();
    void InterstitialLoadAdEvent();
    void InterstitialFailToLoadEvent();
    void InterstitialAdOpenEvent();
    void RewardedAdEarnRewardEvent();
    void RewardedAdCloseEvent();
    void GiveRewardToUser();
    // A show that failed: time and sound back at once and the not-available panel.
    void RewardedAdFailToShowEvent();
    void RewardedLoadEvent() {}
    void LoadAd();
    void LoadReward();
    void ShowAd();
    void ShowRewardedAd();
    void ResetTimeBaseInterstitial120();
    Task preloader();

    static void describe(Fields<AdResponseHandler>& f);

  protected:
    void awake() override;
    void start() override;

  private:
    bool duplicate_ = false;
    TaskHandle preloader_;
};

}  // namespace canopy
