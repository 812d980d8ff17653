#pragma once
// The ad scheduler: the one-second interstitial clock with its four-second countdown, the
// 120-second gate that keeps interstitials apart, the rewarded-ad protocol with its reward and
// skip events, and the grants a rewarded ad pays.
#include <functional>
#include <optional>
#include <vector>

#include "platform/game_event.h"
#include "platform/reflect.h"
#include "platform/singleton.h"
#include "platform/task.h"

namespace canopy {

class AdsManager : public Singleton<AdsManager> {
  public:
    // Seconds of unpaused play after an interstitial closed before the gate opens again.
    static constexpr int kGateSeconds = 120;
    static constexpr int kCountdownSeconds = 4;

    GameEvent rewardedAdEvent;
    std::optional<GameEvent> skipEvent;
    std::vector<int> CashLevelWise;
    int secondsPassed = 0;
    int SecondPassedforNonIntruptive = 0;
    int secondsToShowAd = 0;
    int AutoShowADAfter = 60;

    // Entry `level` of CashLevelWise, the last entry beyond its end; 0 when the table is empty.
    // Both the grant and every label read it, so what a button says is what it pays.
    int cashForLevel(int level) const;

    // --- Showing ------------------------------------------------------------------------------
    void ShowRewardedAd();
    void ShowInterstitialAd();

    // --- The interstitial clock ---------------------------------------------------------------
    void CheckIfAdvertisementTime();
    void checkIf120Secondpassed();
    void ResetDisruptiveadTimer();
    Task OffInstBar();
    Task interstitialClock();

    // --- The rewarded protocol ----------------------------------------------------------------
    struct RewardFlow {
        std::function<void()> grant;
        // Armed in skipEvent, which runs on the frame after the request whatever the outcome.
        std::function<void()> skip;
        // The flow itself, bound to the not-available panel's retry; empty: no retry.
        std::function<void()> again;
        // Close the store and shop panels before the ad.
        bool closeStorePanels = false;
    };
    // False (and the not-available panel) when no rewarded ad is ready.
    bool requestReward(RewardFlow flow);
    // The flow of the ad now showing, for a show that fails: the panel's retry runs it again.
    const std::function<void()>& currentRetry() const { return currentRetry_; }

    // --- Grants -------------------------------------------------------------------------------
    void CalculateAndDeliverCashReward();
    void CalculateAndDeliverGoldReward();
    void CalculateAndDeliverEnergyReward();
    void GiveBudsOnAd(int index, int amount);
    void GiveDoubleReward();
    void UpdateDoubleReward();
    void GivePotFourAfterAd(int index);
    void GivePotFourHUD(int index);
    void GiveNutrientOnAd(int index);
    void GiveNutrientOnHUD(int pop);

    static void describe(Fields<AdsManager>& f);

  protected:
    void awake() override;
    void start() override;
    void update() override;

  private:
    bool duplicate_ = false;
    std::function<void()> currentRetry_;
};

}  // namespace canopy
