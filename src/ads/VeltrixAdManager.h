#pragma once
// The game's only contact with the ad network (platform/ads): initialises it, keeps one loaded ad
// of each full-screen format and an optional banner, shows them on request, records whether the
// player earned a reward and turns the network's notifications into game events. Notifications
// may arrive on any thread: there only the atomic reward flag is written, everything else is
// posted to the main thread.
#include <array>
#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/ad_provider.h"
#include "platform/game_event.h"
#include "platform/reflect.h"
#include "platform/singleton.h"
#include "platform/task.h"

namespace canopy {

// A card of the desktop's house ads.
struct HouseAdCardSetting {
    std::string picture, title, line;
    static void describe(Fields<HouseAdCardSetting>& f) {
        f.field("picture", &HouseAdCardSetting::picture)
            .field("title", &HouseAdCardSetting::title)
            .field("line", &HouseAdCardSetting::line);
    }
};

class VeltrixAdManager : public Singleton<VeltrixAdManager> {
  public:
    static constexpr double APPOPEN_TIMEOUT = 4 * 60 * 60;  // seconds
    // Failed loads are asked again after this long, doubling up to the cap.
    static constexpr double kFirstRetrySeconds = 5, kMaxRetrySeconds = 60;

    // --- Configuration (the scene) ----------------------------------------------------------
    // "simulated" or "house"; empty keeps the provider the front end installed.
    std::string provider;
    std::string androidInterstitialAdId, androidRewardAdId;
    std::string testInterstitialAdId, testRewardAdId;
    std::string bannerAdId, rewardedInterstitialAdId, appOpenAdId;
    std::string keyword;
    std::vector<std::string> testDeviceIds;
    bool isTesing = false;
    // The house ads (the desktop's offline provider).
    float houseInterstitialCountdown = 5;
    float houseRewardedSeconds = 15;
    std::vector<HouseAdCardSetting> houseCards;

    // --- State --------------------------------------------------------------------------------
    double appOpenExpireTime = 0;  // wall-clock seconds
    std::unique_ptr<ads::FullScreenAd> appOpenAd, interstitialAd, rewardedAd,
        rewardedInterstitialAd;
    std::unique_ptr<ads::BannerView> bannerView;
    GameEvent OnAdLoadedEvent, OnAdFailedToLoadEvent, OnAdOpeningEvent, OnAdClosedEvent;
    bool isAdManagerInit = false;
    bool isInternetAvailable = false;
    bool isInternetCheckingStart = false;
    std::atomic<bool> rewardEarned{false};

    // --- Start-up -----------------------------------------------------------------------------
    void InitializeMobileAds();
    void InitAdManager();
    // The device's network, or true when the running provider works offline.
    bool CheckInternetConnection() const;

    // --- Loading and status -------------------------------------------------------------------
    void RequestAndLoadInterstitialAd();
    void RequestAndLoadRewardedAd();
    void RequestAndLoadRewardedInterstitialAd();
    void RequestAndLoadAppOpenAd();
    void RequestBannerAd();
    bool InterstitialAdLoadedStatus() const;
    bool RewardAdsLoadedStatus() const;
    bool RewardedInterstitialLoadedStatus() const;
    bool IsAppOpenAdAvailable() const;
    void DestroyAppOpenAd();
    // A load of this format is on its way.
    bool isLoading(ads::AdFormat format) const { return loading_[slot(format)]; }
    // An ad of this format is on screen.
    bool isShowing(ads::AdFormat format) const { return showing_[slot(format)]; }
    // Seconds before the polling task asks again for a format whose loads failed (0: at once).
    double retryDelay(ads::AdFormat format) const { return backoff_[slot(format)]; }

    // --- Showing --------------------------------------------------------------------------------
    void ShowInterstitialAd();
    void ShowRewardedAd();
    void ShowRewardedInterstitialAd();
    void ShowAppOpenAd();
    void OnAppStateChanged(ads::AppState state);
    void OpenAdInspector();

    // --- Panels ---------------------------------------------------------------------------------
    void CloseLoadingAdPanel();
    void CloseAllOutOfPanels();

    // The timed tasks.
    Task GiveRewardTimed();
    Task RewardAdAndInterstitialAdLoadWithWait();
    Task WaitForInternetConnection();

    // The ad unit of the interstitial and rewarded formats after the test switch; a release
    // build ignores the switch (one error line).
    static bool useTestUnits(bool isTesing, bool releaseBuild);

    static void describe(Fields<VeltrixAdManager>& f);

  protected:
    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

  private:
    static std::size_t slot(ads::AdFormat f) { return static_cast<std::size_t>(f); }
    ads::AdRequest request() const;
    bool testing() const;
    // Runs fn on the main thread at the next drain, while this wrapper lives.
    std::function<void(std::function<void()>)> poster();
    void load(ads::AdFormat format, const std::string& unit);
    void loaded(ads::AdFormat format, std::unique_ptr<ads::FullScreenAd> ad);
    void loadFailed(ads::AdFormat format, const std::string& message);
    void registerNotifications(ads::FullScreenAd& ad);
    void fullScreenClosed(ads::AdFormat format);
    void paid(ads::AdFormat format, const ads::AdValue& value) const;
    // Loads the polling task may ask for now: none in flight, back-off over.
    bool mayRetry(ads::AdFormat format) const;

    std::array<bool, 5> loading_{};
    std::array<bool, 5> showing_{};    // on screen: not replaced until it closes
    std::array<double, 5> backoff_{};  // seconds of the current back-off, 0 when none
    std::array<double, 5> retryAt_{};  // real time the polling task may ask again
    int appStateListener_ = 0;
    bool duplicate_ = false;
    bool testing_ = false;
};

}  // namespace canopy
