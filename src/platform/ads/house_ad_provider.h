#pragma once
// The house ads of the desktop client: offline, drawn by the game itself on a full-screen canvas
// from content pictures. An interstitial shows a countdown before its close button appears; a
// rewarded ad plays for a set time behind a progress bar and pays only when it played to the
// end (closing early forfeits it). The house has nothing to earn from interstitials: they load
// only while the player's stored setting turns them on; rewarded ads, which the player chooses,
// always load.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/ad_provider.h"

namespace canopy::ads {

// One card of the house ads: a content sprite, a title and a line.
struct HouseAdCard {
    std::string picture, title, line;
};

struct HouseAdSettings {
    // The template the ad is drawn from (content/templates).
    std::string templateName = "Ads/HouseAd";
    // Seconds before the interstitial's close button appears.
    double interstitialCountdown = 5;
    // Seconds a rewarded ad plays before it has been watched.
    double rewardedSeconds = 15;
    // Shown in turn, one per ad; empty: the template's own card.
    std::vector<HouseAdCard> cards;
};

class HouseAdProvider final : public AdProvider {
  public:
    // The stored setting (1: on; missing or 0: off), a front-end setting (its key has their
    // prefix, so the first-run wipe keeps it).
    static constexpr const char* kInterstitialsSetting = "HouseInterstitials";
    static bool interstitialsOn();

    explicit HouseAdProvider(HouseAdSettings settings = {});
    ~HouseAdProvider() override;

    std::string name() const override { return "house"; }
    bool needsNetwork() const override { return false; }
    void setRequestConfiguration(const RequestConfiguration&) override {}
    void initialize(std::function<void()> onComplete) override;
    void load(AdFormat format, const std::string& adUnitId, const AdRequest& request,
              ScreenOrientation orientation, LoadCallback onLoaded) override;
    std::unique_ptr<BannerView> createBanner(const std::string& adUnitId,
                                             BannerPosition position) override;
    void frame(double realSeconds) override;
    bool fullScreenAdShowing() const override { return showing(); }
    bool backOverFullScreenAd() override;

    HouseAdSettings& settings();
    // The ad on screen: its close button or skip, as the player's tap (tests and the driver).
    bool pressClose();
    bool showing() const;

    struct Core;

  private:
    class HouseAd;
    std::shared_ptr<Core> core_;
};

}  // namespace canopy::ads
